/*
 * Runs the serial port and the device commands and decides what the user is told. Two things
 * describe the port: transport_.Active() says whether it is open now, and openPort_ names the one
 * opened here; a name left over with an inactive transport means the port was lost. Exchanges go
 * through run_, and when that gives false the method returns without a message. For a download the
 * caller builds the commands once and passes the same list to Download and then to SayOutcome.
 */
#include "DeviceCommands.h"

#include "Exchange.h"
#include "KeyMask.h"
#include "Messages.h"
#include "Prompter.h"
#include "Tr.h"
#include "Transport.h"

DeviceCommands::DeviceCommands(Project& project, Transport& transport, Waiter& waiter, Prompter& prompter, Runner run,
                               std::function<bool()> plcReading)
    : project_(project),
      transport_(transport),
      waiter_(waiter),
      prompter_(prompter),
      run_(std::move(run)),
      plcReading_(std::move(plcReading))
{
}

void DeviceCommands::OpenOrClose(const std::string& name, const std::string& params)
{
    if (transport_.Active()) {
        // The name goes before the port closes, so SayLostPort cannot take a wanted close for a
        // lost port.
        openPort_.clear();
        transport_.Close();
        return;
    }
    if (name.empty()) {
        prompter_.Message(Tr(DeviceText::NoPortSelected));
        return;
    }
    transport_.SetPortParams(params);
    if (const Result<> opened = transport_.Open(); !opened) {
        prompter_.Message(Tr(opened.Error()));
        return;
    }
    // Set only after a successful open; a failed one leaves the name empty and causes no later
    // notice of a lost port.
    openPort_ = name;
}

void DeviceCommands::SayLostPort(bool busy)
{
    if (openPort_.empty() || transport_.Active() || busy || holdPortNotice_)
        return;
    // The name is copied and cleared before the box opens. Timer ticks go on under the box and
    // would otherwise announce the same loss again.
    const QString name = QString::fromStdString(openPort_);
    openPort_.clear();
    prompter_.Message(Tr("串口已断开：%1").arg(name));
}

bool DeviceCommands::PortOpenOrSay()
{
    if (transport_.Active())
        return true;
    // plcReading_ may be an empty function, hence the test before the call.
    if (plcReading_ && plcReading_()) {  // the port is lent to the Modbus master meanwhile
        prompter_.Message(Tr("正在读取PLC，请先停止读取！"));
        return false;
    }
    prompter_.Message(Tr(DeviceText::PortClosed));
    return false;
}

void DeviceCommands::Enter()
{
    if (!PortOpenOrSay())
        return;
    bool accepted = false;
    // The lambda writes to the local by reference, and its value counts only if run_ gives true.
    if (!run_([&] {
            accepted = ExchangeCommand(transport_, waiter_, DeviceText::EnterCommand, DeviceText::EnterAcceptance,
                                       std::nullopt);
        }))
        return;
    prompter_.Message(Tr(accepted ? DeviceText::EnterOk : DeviceText::EnterFailed));
}

std::optional<std::string> DeviceCommands::Query(const char* command, bool responsive)
{
    if (!PortOpenOrSay())
        return std::nullopt;
    std::string reply;
    if (!run_([&] {
            reply = QueryDevice(transport_, waiter_, command,
                                responsive ? QueryWait::Responsive500 : QueryWait::Blocking1000);
        }))
        return std::nullopt;
    return reply;
}

std::optional<std::string> DeviceCommands::Reboot()
{
    // Only the next accepted download clears the flag, so a restart does not: a second one asks
    // again.
    if (downloadIncomplete_ && !prompter_.Confirm(Tr("确定重启设备？")))
        return std::nullopt;
    return Query(DeviceText::RebootCommand, true);
}

std::vector<std::string> DeviceCommands::DownloadCommands() const
{
    return BuildDownloadCommands(project_);
}

// Unlike Enter and Query, this does not call PortOpenOrSay; that check is left to the caller.
std::optional<DownloadOutcome> DeviceCommands::Download(const std::vector<std::string>& commands,
                                                        const DownloadOptions& options,
                                                        const std::function<void(int)>& progress)
{
    DownloadOutcome outcome;
    if (!run_([&] { outcome = DownloadConfiguration(transport_, waiter_, commands, progress, options); }))
        return std::nullopt;
    downloadIncomplete_ = !outcome.Accepted;
    return outcome;
}

// Success and a stop by the user each end with one box. Only a failure goes on to the reply and
// the cause.
void DeviceCommands::SayOutcome(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                                const std::function<void(const std::string&)>& showReply)
{
    if (outcome.Accepted) {
        prompter_.Message(Tr(DeviceText::DownloadOk));
        return;
    }
    if (outcome.Stopped) {
        prompter_.Message(Tr(DeviceText::DownloadStopped) + '\n'
                          + Tr(DownloadStoppedDetail(outcome, commands.size())));
        return;
    }
    // An echoing device sends the key back: it is shown masked, as the key box does.
    showReply(MaskKey(outcome.LastReply));
    // A port gone by now is why the device stopped answering. The failure box is
    // the one notice of it, also when the port's error comes while the box is
    // open: the timer, which ticks under the box, holds its own notice meanwhile.
    DownloadOutcome shown = outcome;
    // Only a missing answer is put down to the closed port; other causes keep their own
    // explanation. The change is made on a copy, as the outcome belongs to the caller.
    if (shown.Cause == ExchangeCause::NoAnswer && !transport_.Active())
        shown.Cause = ExchangeCause::PortClosed;
    holdPortNotice_ = true;
    prompter_.Message(Tr(DeviceText::DownloadFailed) + '\n'
                      + Tr(DownloadFailureDetail(shown, commands, project_, openPort_)));
    holdPortNotice_ = false;
    // Cleared only now because the failure text above still needs the name. Left set, it would
    // make the next tick report the same loss a second time.
    if (!transport_.Active())
        openPort_.clear();
}

std::string DeviceCommands::Lend()
{
    std::string name;
    // The swap empties openPort_ before the close, so lending is not reported as a loss. The
    // result is empty if no port was open.
    name.swap(openPort_);
    transport_.Close();
    return name;
}

Result<> DeviceCommands::TakeBack(const std::string& name, const std::string& params)
{
    transport_.SetPortParams(params);
    Result<> opened = transport_.Open();
    // On failure the name stays empty and the error goes back to the caller, with no box shown
    // here.
    if (opened)
        openPort_ = name;
    return opened;
}
