#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Transport.h"
#include "Waiter.h"

// How a command's exchange ended.
enum class ExchangeCause {
    Accepted,
    Refused,     // the refusal text came, and no attempt was accepted
    NoAnswer,    // three attempts passed without acceptance or refusal
    PortClosed,  // the port closed (or was never open)
    Cancelled,   // the waiter was cancelled, or a stop kept the command from being sent again
};

struct ExchangeResult {
    ExchangeCause Cause = ExchangeCause::NoAnswer;
    std::string LastReply;  // the last non-empty reply text of an attempt, as read
    int Sendings = 0;

    bool Accepted() const { return Cause == ExchangeCause::Accepted; }
};

struct ExchangeOptions {
    // Read as soon as bytes arrive and decide as soon as the reply holds the
    // acceptance or the refusal, within the same 2 s per attempt; an acceptance
    // is taken once its line has ended. Window events are handled after each
    // sending and after each 20 ms without bytes.
    bool Fast = false;
    // Once true, the command is not sent again; the attempt in flight runs out.
    std::function<bool()> StopRequested;
};

// Sends a command and polls for the acceptance text: 3 attempts of 10 polls of
// 200 ms, the receive store purged before each sending. A refusal ends an attempt.
// An echo of the command at the start of the reply is not searched, so the
// command's own text never answers it. Gives up at once when the port has closed
// or the waiter is cancelled. A command accepted after more than one sending still
// owes replies to the other sendings: they are waited for (until they have come or
// the line has been quiet for one attempt's 2 s) and dropped, so that none is
// taken for the next command's.
ExchangeResult RunExchange(Transport& transport, Waiter& waiter, std::string_view command,
                           std::string_view acceptance, std::optional<std::string_view> refusal,
                           const ExchangeOptions& options = {});

// RunExchange, accepted or not.
bool ExchangeCommand(Transport& transport, Waiter& waiter, std::string_view command, std::string_view acceptance,
                     std::optional<std::string_view> refusal);

enum class QueryWait {
    Blocking1000,    // sleep 1000 ms, no window events
    Responsive500,   // handle window events until 500 ms have passed
};

// Sends a query, waits, reads once (at most 1000 bytes) and returns the reply up
// to its first zero byte. The responsive wait ends early when the waiter is cancelled.
std::string QueryDevice(Transport& transport, Waiter& waiter, std::string_view command, QueryWait wait);
