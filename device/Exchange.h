#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Transport.h"
#include "Waiter.h"

// Sends a command and polls for the acceptance text: 3 attempts of 10 polls of
// 200 ms, the receive store purged before each sending. A refusal ends an attempt.
// An echo of the command at the start of the reply is not searched, so the
// command's own text never answers it. Gives up at once when the port has closed
// or the waiter is cancelled.
bool ExchangeCommand(Transport& transport, Waiter& waiter, std::string_view command, std::string_view acceptance,
                     std::optional<std::string_view> refusal);

enum class QueryWait {
    Blocking1000,    // sleep 1000 ms, no window events
    Responsive500,   // handle window events until 500 ms have passed
};

// Sends a query, waits, reads once (at most 1000 bytes) and returns the reply up
// to its first zero byte. The responsive wait ends early when the waiter is cancelled.
std::string QueryDevice(Transport& transport, Waiter& waiter, std::string_view command, QueryWait wait);
