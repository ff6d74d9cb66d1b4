#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Project.h"
#include "Transport.h"
#include "Waiter.h"

// A text that would change a command's framing (a comma, CR, LF or zero byte).
struct FramingProblem {
    std::string Field;   // UTF-8 name of the field, as the communication tab labels it
    int VarIndex = -1;   // the variable, for a part name
};

// The first text of the project that cannot go into a command, if any.
std::optional<FramingProblem> CheckCommandTexts(const Project& project);

// The download's commands (GBK bytes, each with its CR LF): 7 fixed ones, then one
// per variable in table order. Serial settings come from UartCode, the upload time
// as the spin box shows it (6 to 3000).
std::vector<std::string> BuildDownloadCommands(const Project& project);

struct DownloadOutcome {
    bool Accepted = false;
    int FailedIndex = -1;    // the command that was not accepted
    bool Cancelled = false;  // the waiter was cancelled
};

// Sends each command through ExchangeCommand with "OK" and "ERROR"; progress gets
// 100 x commands done / total after each accepted command.
DownloadOutcome DownloadConfiguration(Transport& transport, Waiter& waiter, const std::vector<std::string>& commands,
                                      const std::function<void(int percent)>& progress);
