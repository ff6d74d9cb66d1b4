#include "Exchange.h"

#include <algorithm>

namespace {

constexpr int PollWaitMs = 200;
constexpr int PollsPerAttempt = 10;
constexpr int AttemptMs = PollWaitMs * PollsPerAttempt;
constexpr size_t ChunkBytes = 100;
constexpr int Attempts = 3;
constexpr size_t QueryBytes = 1000;
// The longest the fast reading waits without handling window events.
constexpr int FastSliceMs = 20;
// How long the fast exchange waits for the line end of an accepting answer.
constexpr int LineEndMs = FastSliceMs;

// The part of the reply that may accept or refuse: a device that echoes puts the
// command itself first, and the command's own bytes must not count as an answer.
std::string_view AfterEcho(std::string_view reply, std::string_view command)
{
    // The line end of an answer read before it was complete may come first.
    reply.remove_prefix(std::min(reply.find_first_not_of("\r\n"), reply.size()));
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

int CountOf(std::string_view text, std::string_view part)
{
    int n = 0;
    if (part.empty())
        return n;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// How many answers a text holds: acceptances and refusals, echoes of the command
// left out wherever they stand.
int Verdicts(std::string_view text, std::string_view command, std::string_view acceptance,
             std::optional<std::string_view> refusal)
{
    std::string rest(text);
    for (size_t at = rest.find(command); !command.empty() && at != std::string::npos; at = rest.find(command, at))
        rest.erase(at, command.size());
    return CountOf(rest, acceptance) + (refusal ? CountOf(rest, *refusal) : 0);
}

// A chunk's text: zero bytes at its start skipped, everything from the next zero byte dropped.
void AppendChunk(std::string& reply, const uint8_t* chunk, size_t n)
{
    size_t begin = 0;
    while (begin < n && chunk[begin] == 0)
        ++begin;
    size_t end = begin;
    while (end < n && chunk[end] != 0)
        ++end;
    reply.append(reinterpret_cast<const char*>(chunk + begin), end - begin);
}

// The reads of one attempt's window: ten polls after 200 ms sleeps, or, fast, a
// read as soon as bytes are there until 2 s have passed.
class Reader {
public:
    Reader(Transport& transport, Waiter& waiter, bool fast) : transport_(transport), waiter_(waiter), fast_(fast) {}

    void Start()
    {
        polls_ = 0;
        start_ = waiter_.TickMs();
    }

    // The bytes of the next read (possibly none), or nothing once the window is over.
    std::optional<size_t> Next(uint8_t* chunk)
    {
        if (!fast_) {
            if (polls_ >= PollsPerAttempt)
                return std::nullopt;
            ++polls_;
            waiter_.Sleep(PollWaitMs);
            return transport_.Read(chunk, ChunkBytes);
        }
        const int elapsed = static_cast<int>(static_cast<uint32_t>(waiter_.TickMs() - start_));
        if (elapsed >= AttemptMs)
            return std::nullopt;
        const uint32_t before = waiter_.TickMs();
        if (transport_.WaitForBytes(std::min(AttemptMs - elapsed, FastSliceMs)))
            return transport_.Read(chunk, ChunkBytes);
        waiter_.HandleEvents();
        // A wait that gave up at once without bytes (a line in error) must not
        // turn the attempt's window into a spin.
        if (waiter_.TickMs() == before)
            waiter_.Sleep(1);
        return 0;
    }

private:
    Transport& transport_;
    Waiter& waiter_;
    bool fast_;
    int polls_ = 0;
    uint32_t start_ = 0;
};

// The fast exchange moves on once the accepting answer's line is complete, so the
// next command never goes out while the device is still sending; a device that
// ends no line costs at most LineEndMs.
void CompleteLine(Transport& transport, Waiter& waiter, std::string& reply, size_t from)
{
    uint8_t chunk[ChunkBytes];
    const uint32_t start = waiter.TickMs();
    while (reply.find('\n', from) == std::string::npos && transport.Active()) {
        const int left = LineEndMs - static_cast<int>(static_cast<uint32_t>(waiter.TickMs() - start));
        if (left <= 0 || !transport.WaitForBytes(left))
            return;
        AppendChunk(reply, chunk, transport.Read(chunk, ChunkBytes));
    }
}

std::optional<ExchangeCause> GivenUp(const Transport& transport, const Waiter& waiter)
{
    if (!transport.Active())
        return ExchangeCause::PortClosed;
    if (waiter.Cancelled())
        return ExchangeCause::Cancelled;
    return std::nullopt;
}

// Reads and drops the owed answers: until they have come, or the line has been
// quiet for one attempt's window and the last of them is overdue (lastDueMs, by
// the lateness of the answer that came), and never longer than three windows.
void DropOwedReplies(Reader& reader, Transport& transport, Waiter& waiter, int owed, uint32_t lastDueMs,
                     std::string_view command, std::string_view acceptance, std::optional<std::string_view> refusal)
{
    uint8_t chunk[ChunkBytes];
    std::string text;
    const uint32_t start = waiter.TickMs();
    const auto since = [&](uint32_t t) { return static_cast<int32_t>(waiter.TickMs() - t); };
    uint32_t lastByte = start;
    while (!GivenUp(transport, waiter) && since(start) < Attempts * AttemptMs) {
        if (since(lastByte) >= AttemptMs && since(lastDueMs) >= 0)
            return;
        reader.Start();
        const std::optional<size_t> n = reader.Next(chunk);
        if (!n || *n == 0)
            continue;
        AppendChunk(text, chunk, *n);
        if (Verdicts(text, command, acceptance, refusal) >= owed)
            return;
        lastByte = waiter.TickMs();
    }
}

} // namespace

ExchangeResult RunExchange(Transport& transport, Waiter& waiter, std::string_view command,
                           std::string_view acceptance, std::optional<std::string_view> refusal,
                           const ExchangeOptions& options)
{
    ExchangeResult result;
    Reader reader(transport, waiter, options.Fast);
    uint8_t chunk[ChunkBytes];
    std::string reply;
    bool refused = false;
    int verdicts = 0;  // answers seen, to any of the sendings
    uint32_t sentAt[Attempts] = {};
    const auto keepReply = [&] {
        if (!reply.empty())
            result.LastReply = reply;
    };
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (const auto cause = GivenUp(transport, waiter)) {
            result.Cause = *cause;
            return result;
        }
        if (attempt > 0 && options.StopRequested && options.StopRequested()) {
            result.Cause = ExchangeCause::Cancelled;
            return result;
        }
        transport.PurgeRead();
        reply.clear();
        transport.Write(reinterpret_cast<const uint8_t*>(command.data()), command.size());
        sentAt[result.Sendings++] = waiter.TickMs();
        reader.Start();
        // The window's events while the command and its answer are on the line,
        // rather than between the answer and the next command.
        if (options.Fast)
            waiter.HandleEvents();
        for (;;) {
            if (const auto cause = GivenUp(transport, waiter)) {
                keepReply();
                result.Cause = *cause;
                return result;
            }
            const std::optional<size_t> n = reader.Next(chunk);
            if (!n)
                break;
            AppendChunk(reply, chunk, *n);
            if (*n == 0)
                continue;
            std::string_view answer = AfterEcho(reply, command);
            if (Contains(answer, acceptance)) {
                if (options.Fast) {
                    const size_t at = static_cast<size_t>(answer.data() - reply.data()) + answer.find(acceptance);
                    CompleteLine(transport, waiter, reply, at + acceptance.size());
                    answer = AfterEcho(reply, command);
                }
                keepReply();
                // Taken as the answer to the earliest sending not yet answered, the
                // latest it can be: the others' answers are due as late after theirs.
                const uint32_t lateness = waiter.TickMs() - sentAt[std::min(verdicts, result.Sendings - 1)];
                verdicts += Verdicts(answer, command, acceptance, refusal);
                if (const int owed = result.Sendings - verdicts; owed > 0)
                    DropOwedReplies(reader, transport, waiter, owed, sentAt[result.Sendings - 1] + lateness + PollWaitMs,
                                    command, acceptance, refusal);
                result.Cause = ExchangeCause::Accepted;
                return result;
            }
            if (refusal && Contains(answer, *refusal)) {
                refused = true;
                break;
            }
        }
        keepReply();
        verdicts += Verdicts(AfterEcho(reply, command), command, acceptance, refusal);
    }
    result.Cause = refused ? ExchangeCause::Refused : ExchangeCause::NoAnswer;
    return result;
}

bool ExchangeCommand(Transport& transport, Waiter& waiter, std::string_view command, std::string_view acceptance,
                     std::optional<std::string_view> refusal)
{
    return RunExchange(transport, waiter, command, acceptance, refusal).Accepted();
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
            waiter.IdleStep();
    }
    std::string reply(QueryBytes, '\0');
    const size_t n = transport.Read(reinterpret_cast<uint8_t*>(reply.data()), QueryBytes);
    reply.resize(n);
    const size_t zero = reply.find('\0');
    if (zero != std::string::npos)
        reply.resize(zero);
    return reply;
}
