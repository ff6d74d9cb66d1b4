#pragma once
// A scripted device on the far end of a Transport, for tests of the exchange, the
// download and the device buttons.
//
//   FakeTransport fake;
//   fake.Default = {{1, "OK\r\n"}};                // every command: "OK" at its first poll
//   fake.On("AT+DTUID", {{1, "ERROR\r\n"}});       // commands starting so: refused
//   fake.Queued.push_back({{1, "O"}, {2, "K"}});   // the next command written, whatever it is
//   fake.IsOpen = true;                            // start open without an "open" entry
//   ... run the code ...
//   EXPECT_EQ(fake.Log, (std::vector<std::string>{"purge", "write AT+X\r\n", "read 100 4"}));
//
// A reply is a list of chunks, each delivered just before the read that counts as
// its Poll (1 = the first read after the write). Writing a command drops the chunks
// of the one before that have not come yet. Log entries: "open", "close",
// "params <text>", "purge", "write <bytes>", "read <max> <count returned>",
// "wait <max ms> <ms waited>", and "sleep <ms>" from a FakeWaiter that shares the log.
//
// With a Clock the device keeps time instead: a chunk's Poll is the milliseconds
// after its write at which it arrives, every sending is answered (a late reply
// still comes after the next write), and WaitForBytes moves the clock on:
//
//   fake.Clock = &waiter;
//   fake.Default = {{2500, "OK\r\n"}};           // every sending answered 2.5 s later
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FakeWaiter.h"
#include "Transport.h"

class FakeTransport : public Transport {
public:
    struct Chunk {
        int Poll;
        std::string Bytes;
    };
    using Reply = std::vector<Chunk>;

    std::vector<std::string> Log;
    std::deque<Reply> Queued;                         // answers by order, first
    std::vector<std::pair<std::string, Reply>> Rules;  // then the first rule whose prefix starts the command
    Reply Default;                                    // then this; empty: silent
    bool Echo = false;                                // the command comes back first, at poll 1

    bool IsOpen = false;
    bool OpenFails = false;
    std::string OpenError = "cannot open";
    int VanishAtRead = 0;  // the port closes itself at this read (counted from 1 over the run)
    FakeWaiter* Clock = nullptr;

    std::string Params;
    std::vector<PortItem> Ports;
    std::vector<std::string> Written;  // every command, in order
    std::vector<uint32_t> WrittenAt;   // with a Clock: when each was written
    int Reads = 0;

    void On(std::string prefix, Reply reply) { Rules.emplace_back(std::move(prefix), std::move(reply)); }

    int Count(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& e : Log)
            n += e == entry;
        return n;
    }

    void SetPortParams(const std::string& text) override
    {
        Params = text;
        Log.push_back("params " + text);
    }
    Result<> Open() override
    {
        Log.push_back("open");
        if (OpenFails)
            return Fail(Verbatim(OpenError));
        IsOpen = true;
        return {};
    }
    void Close() override
    {
        Log.push_back("close");
        IsOpen = false;
        pending_.clear();
        received_.clear();
    }
    bool Active() const override { return IsOpen; }

    size_t Write(const uint8_t* data, size_t count) override
    {
        const std::string bytes(reinterpret_cast<const char*>(data), count);
        Log.push_back("write " + bytes);
        if (!IsOpen)
            return 0;
        Written.push_back(bytes);
        if (Clock)
            WrittenAt.push_back(Clock->Now);
        std::deque<Chunk> reply = ReplyTo(bytes);
        if (Echo)
            reply.push_front(Chunk{Clock ? 0 : 1, bytes});
        if (Clock) {
            for (Chunk& c : reply)
                c.Poll += static_cast<int>(Clock->Now);
            pending_.insert(pending_.end(), reply.begin(), reply.end());
            std::stable_sort(pending_.begin(), pending_.end(),
                             [](const Chunk& a, const Chunk& b) { return a.Poll < b.Poll; });
        } else {
            pending_ = std::move(reply);
        }
        poll_ = 0;
        return count;
    }

    size_t Read(uint8_t* buffer, size_t max) override
    {
        ++Reads;
        if (VanishAtRead > 0 && Reads == VanishAtRead) {
            IsOpen = false;
            pending_.clear();
            received_.clear();
        }
        size_t n = 0;
        if (IsOpen) {
            ++poll_;
            Arrive();
            n = std::min(max, received_.size());
            received_.copy(reinterpret_cast<char*>(buffer), n);
            received_.erase(0, n);
        }
        Log.push_back("read " + std::to_string(max) + " " + std::to_string(n));
        return n;
    }

    void PurgeRead() override
    {
        Log.push_back("purge");
        if (Clock)
            Arrive();
        received_.clear();
    }

    bool WaitForBytes(int ms) override
    {
        if (!Clock)
            throw std::logic_error("WaitForBytes needs a Clock");
        const uint32_t start = Clock->Now;
        bool ready = false;
        if (IsOpen) {
            Arrive();
            if (received_.empty() && !pending_.empty() && pending_.front().Poll <= static_cast<int>(start) + ms)
                Clock->Now = static_cast<uint32_t>(pending_.front().Poll);
            else if (received_.empty())
                Clock->Now += static_cast<uint32_t>(ms);
            Arrive();
            ready = !received_.empty();
        }
        Log.push_back("wait " + std::to_string(ms) + " " + std::to_string(Clock->Now - start));
        return ready;
    }

    std::vector<PortItem> EnumeratePorts() override { return Ports; }

private:
    // Moves what has come by now into the receive store.
    void Arrive()
    {
        const int now = Clock ? static_cast<int>(Clock->Now) : poll_;
        while (!pending_.empty() && pending_.front().Poll <= now) {
            received_ += pending_.front().Bytes;
            pending_.pop_front();
        }
    }

    std::deque<Chunk> ReplyTo(const std::string& command)
    {
        Reply reply = Default;
        if (!Queued.empty()) {
            reply = Queued.front();
            Queued.pop_front();
        } else {
            for (const auto& [prefix, r] : Rules)
                if (command.compare(0, prefix.size(), prefix) == 0) {
                    reply = r;
                    break;
                }
        }
        return {reply.begin(), reply.end()};
    }

    std::deque<Chunk> pending_;
    std::string received_;
    int poll_ = 0;
};
