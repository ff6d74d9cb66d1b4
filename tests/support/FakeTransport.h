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
// "params <text>", "purge", "write <bytes>", "read <max> <count returned>", and
// "sleep <ms>" from a FakeWaiter that shares the log.
#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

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

    std::string Params;
    std::vector<PortItem> Ports;
    std::vector<std::string> Written;  // every command, in order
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
    bool Open(std::string& error) override
    {
        Log.push_back("open");
        if (OpenFails) {
            error = OpenError;
            return false;
        }
        IsOpen = true;
        return true;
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
        pending_ = ReplyTo(bytes);
        if (Echo)
            pending_.insert(pending_.begin(), Chunk{1, bytes});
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
            while (!pending_.empty() && pending_.front().Poll <= poll_) {
                received_ += pending_.front().Bytes;
                pending_.pop_front();
            }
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
        received_.clear();
    }

    std::vector<PortItem> EnumeratePorts() override { return Ports; }

private:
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
