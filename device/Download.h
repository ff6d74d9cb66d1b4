#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CommandTexts.h"
#include "Exchange.h"
#include "Project.h"
#include "Transport.h"
#include "Waiter.h"

// The download's commands (GBK bytes, each with its CR LF): 7 fixed ones, then one
// per variable in table order. Serial settings come from UartCode, the upload time
// as the spin box shows it (6 to 3000); window starts read unsigned.
std::vector<std::string> BuildDownloadCommands(const Project& project);

struct DownloadOptions {
    // The fast exchange, and the least time between an acceptance and the next
    // command in it.
    bool Fast = false;
    int GapMs = 0;
    // Asked between commands and before a command is sent again: once true, the
    // command in flight is the last.
    std::function<bool()> StopRequested;
};

struct DownloadOutcome {
    bool Accepted = false;   // every command accepted
    int FailedIndex = -1;    // the command that was not accepted
    ExchangeCause Cause = ExchangeCause::Accepted;  // of that command
    bool Cancelled = false;  // the waiter was cancelled
    bool Stopped = false;    // a stop was asked for and no further command was sent
    int AcceptedCount = 0;   // commands the device accepted
    std::string LastReply;   // what the last command sent got back, as read
};

// Sends each command through the exchange with "OK" and "ERROR", stopping at the
// first one not accepted, or when a stop is asked for; progress gets 0 first, then
// 100 x commands accepted / total after each accepted command.
DownloadOutcome DownloadConfiguration(Transport& transport, Waiter& waiter, const std::vector<std::string>& commands,
                                      const std::function<void(int percent)>& progress,
                                      const DownloadOptions& options = {});

// What happened to a command that was not accepted: "设备拒绝（返回 ERROR）",
// "发送三次均无应答", "串口已断开：COM3" (the port went away; port: its name, if
// known) or "已取消".
Message FailureCauseText(ExchangeCause cause, const std::string& port = {});

// The second line of the failure box: the command that was not accepted,
// as its number of the total and its text with the key masked, and what happened.
Message DownloadFailureDetail(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                              const std::string& port = {});
// The same naming, for a variable's command, the variable it carries.
Message DownloadFailureDetail(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                              const Project& project, const std::string& port = {});

// The variable the download's command of this index carries, as the list shows
// it ("第 3 行变量“温度”，对接名称“D5”"); empty for the fixed commands.
Message CommandVariableText(const Project& project, int commandIndex);

// The second line of the stop box (UTF-8): how many commands the device accepted.
Message DownloadStoppedDetail(const DownloadOutcome& outcome, size_t total);
