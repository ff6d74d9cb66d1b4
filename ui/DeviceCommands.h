#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Download.h"
#include "Project.h"

class Prompter;
class Transport;
class Waiter;

// The serial port and the device commands, without widgets: what is sent, what
// is said about it, and the port's state between commands. The window keeps the
// one place that waits: run, given here, runs an exchange with input held off
// and gives false when the window was closed meanwhile (nothing more is said).
class DeviceCommands {
public:
    using Runner = std::function<bool(const std::function<void()>&)>;

    DeviceCommands(Project& project, Transport& transport, Waiter& waiter, Prompter& prompter, Runner run,
                   std::function<bool()> plcReading);

    // 打开串口 and 关闭串口: an open port is closed, else name (empty: none chosen)
    // opened with the port parameter text.
    void OpenOrClose(const std::string& name, const std::string& params);
    // A port that closed itself (cable pulled, adapter gone) is said once; not
    // while a command runs, which ends first.
    void SayLostPort(bool busy);
    // The port open, or why it is not said.
    bool PortOpenOrSay();

    void Enter();
    // The reply, none when the command did not run.
    std::optional<std::string> Query(const char* command, bool responsive);
    // After a download that stopped or failed the device holds part of a
    // configuration: a restart is then asked for first.
    std::optional<std::string> Reboot();

    std::vector<std::string> DownloadCommands() const;
    // The download of commands; none when the window was closed while it ran.
    std::optional<DownloadOutcome> Download(const std::vector<std::string>& commands, const DownloadOptions& options,
                                            const std::function<void(int)>& progress);
    // The outcome's box. A failure first shows the command's reply (the key
    // masked) through showReply; a port gone by then is why nothing came.
    void SayOutcome(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                    const std::function<void(const std::string&)>& showReply);

    // The open port handed to another user (the PLC reading) and taken back;
    // Lend gives its name.
    std::string Lend();
    Result<> TakeBack(const std::string& name, const std::string& params);

    const std::string& OpenPort() const { return openPort_; }

private:
    Project& project_;
    Transport& transport_;
    Waiter& waiter_;
    Prompter& prompter_;
    Runner run_;
    std::function<bool()> plcReading_;
    std::string openPort_;             // the port opened here, until it closes
    bool holdPortNotice_ = false;      // while a download's failure box is open
    bool downloadIncomplete_ = false;  // the last download stopped or failed
};
