#include "Exchange.h"

#include <cstring>

namespace {

constexpr int PollWaitMs = 200;
constexpr int PollsPerAttempt = 10;
constexpr size_t ChunkBytes = 100;
constexpr int Attempts = 3;
constexpr size_t QueryBytes = 1000;

// The part of the reply that may accept or refuse: a device that echoes puts the
// command itself first, and the command's own bytes must not count as an answer.
std::string_view AfterEcho(std::string_view reply, std::string_view command)
{
    if (reply.substr(0, command.size()) == command)
        return reply.substr(command.size());
    if (command.substr(0, reply.size()) == reply)
        return {};  // the echo is still arriving
    return reply;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool GivenUp(const Transport& transport, const Waiter& waiter)
{
    return !transport.Active() || waiter.Cancelled();
}

} // namespace

bool ExchangeCommand(Transport& transport, Waiter& waiter, std::string_view command, std::string_view acceptance,
                     std::optional<std::string_view> refusal)
{
    uint8_t chunk[ChunkBytes];
    std::string reply;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (GivenUp(transport, waiter))
            return false;
        transport.PurgeRead();
        reply.clear();
        transport.Write(reinterpret_cast<const uint8_t*>(command.data()), command.size());
        for (int poll = 0; poll < PollsPerAttempt; ++poll) {
            if (GivenUp(transport, waiter))
                return false;
            waiter.Sleep(PollWaitMs);
            const size_t n = transport.Read(chunk, sizeof chunk);
            size_t begin = 0;
            while (begin < n && chunk[begin] == 0)
                ++begin;
            size_t end = begin;
            while (end < n && chunk[end] != 0)
                ++end;
            reply.append(reinterpret_cast<const char*>(chunk + begin), end - begin);
            if (n == 0)
                continue;
            const std::string_view answer = AfterEcho(reply, command);
            if (Contains(answer, acceptance))
                return true;
            if (refusal && Contains(answer, *refusal))
                break;
        }
    }
    return false;
}

std::string QueryDevice(Transport& transport, Waiter& waiter, std::string_view command, QueryWait wait)
{
    transport.PurgeRead();
    transport.Write(reinterpret_cast<const uint8_t*>(command.data()), command.size());
    if (wait == QueryWait::Blocking1000) {
        waiter.Sleep(1000);
    } else {
        const uint32_t start = waiter.TickMs();
        while (static_cast<uint32_t>(waiter.TickMs() - start) < 500 && !waiter.Cancelled())
            waiter.HandleEvents();
    }
    std::string reply(QueryBytes, '\0');
    const size_t n = transport.Read(reinterpret_cast<uint8_t*>(reply.data()), QueryBytes);
    reply.resize(n);
    const size_t zero = reply.find('\0');
    if (zero != std::string::npos)
        reply.resize(zero);
    return reply;
}
