// The commands that talk to a device: the port list, the four service commands
// and the download, each on its own port so that several can run side by side.
#include <unistd.h>

#include <memory>
#include <optional>

#include "Commands.h"
#include "Message.h"
#include "Download.h"
#include "DownloadInput.h"
#include "Exchange.h"
#include "Gbk.h"
#include "Imei.h"
#include "LogFile.h"
#include "Messages.h"
#include "Output.h"
#include "Params.h"
#include "PortParams.h"
#include "Progress.h"
#include "RecordingTransport.h"
#include "Report.h"
#include "SerialTransport.h"
#include "SleepWaiter.h"
#include "Tr.h"
#include "StopSignal.h"
#include "TrafficLog.h"

namespace {

constexpr const char* DefaultPortParams = "9600,N,8,1";

} // namespace

// --port with --params, or with the given last four fields when --params is
// absent; empty after saying what is wrong.
std::string PortParamsFor(const Invocation& inv, const std::string& defaults)
{
    const std::string port = inv.Value("--port");
    if (port.empty()) {
        Complain(inv.Command, TrText("需要用 --port 指定串口"));
        return {};
    }
    if (port.find(',') != std::string::npos) {
        Complain(inv.Command, CoreText("串口名“%1”中不能有逗号", {port}));
        return {};
    }
    const std::string tail = inv.Has("--params") ? inv.Value("--params") : defaults;
    const std::string text = port + "," + tail;
    if (!ParsePortParams(text).Ok()) {
        Complain(inv.Command, CoreText("串口参数“%1”不正确，应为 波特率,校验位,数据位,停止位，例如 115200,E,8,1", {tail}));
        return {};
    }
    return text;
}

namespace {

// The serial port of one command, with --log's recording between it and the
// exchange when asked for.
class Link {
public:
    // False after saying why the log cannot be written.
    bool Prepare(const Invocation& inv)
    {
        if (!inv.Has("--log"))
            return true;
        if (Result<> opened = log_.Open(inv.Value("--log"), inv.Has("--show-secrets")); !opened) {
            Complain(inv.Command, opened.Error());
            return false;
        }
        recording_.emplace(serial_, log_);
        return true;
    }

    Transport& Port() { return recording_ ? static_cast<Transport&>(*recording_) : serial_; }

    // A line of the run's own into the log, when there is one.
    void Note(std::string_view text)
    {
        if (recording_)
            log_.Note(text);
    }

    // The command's status once the log's failure, if any, has been told: the
    // device has had its commands, and the run ends with status 1.
    int Finish(const Invocation& inv, int status)
    {
        if (!recording_ || log_.WriteError().Empty())
            return status;
        Complain(inv.Command, log_.WriteError());
        return status == ExitOk ? ExitWriteFailed : status;
    }

private:
    SerialTransport serial_;
    LogFile log_;
    std::optional<RecordingTransport> recording_;
};

// A command as one line of the report: without its line end, the key masked,
// control bytes escaped.
bool OpenPort(const Invocation& inv, Transport& transport, const std::string& params)
{
    transport.SetPortParams(params);
    const Result<> opened = transport.Open();
    if (!opened)
        Complain(inv.Command, opened.Error());
    return opened.Ok();
}

bool EnterConfigMode(Transport& transport, Waiter& waiter)
{
    const bool accepted =
        ExchangeCommand(transport, waiter, DeviceText::EnterCommand, DeviceText::EnterAcceptance, std::nullopt);
    PrintLine(TrText(accepted ? DeviceText::EnterOk : DeviceText::EnterFailed));
    return accepted;
}

// Shows a query's reply as the window's reply area would; false when nothing came.
bool ShowReply(const std::string& reply)
{
    const std::string text = GbkToUtf8(Gbk(reply));
    Print(text);
    if (!text.empty() && text.back() != '\n')
        Print("\n");
    return !text.empty();
}

// The port of a service command opened with --params (or the usual ones) and
// --log; nothing when it is open, else the exit status that ends the command.
std::optional<int> OpenServiceLink(const Invocation& inv, Link& link)
{
    const std::string params = PortParamsFor(inv, DefaultPortParams);
    if (params.empty())
        return ExitBadInput;
    if (!link.Prepare(inv))
        return ExitWriteFailed;
    if (!OpenPort(inv, link.Port(), params))
        return ExitDeviceFailed;
    return std::nullopt;
}

int RunQuery(const Invocation& inv, const char* command, QueryWait wait, bool needsReply)
{
    Link link;
    if (const std::optional<int> status = OpenServiceLink(inv, link))
        return link.Finish(inv, *status);
    Transport& transport = link.Port();
    SleepWaiter waiter;
    if (ShowReply(QueryDevice(transport, waiter, command, wait)) || !needsReply)
        return link.Finish(inv, ExitOk);
    Complain(inv.Command, TrText("设备没有应答"));
    return link.Finish(inv, ExitDeviceFailed);
}

// The download's part on the line: open, enter, download, information, reboot;
// the row gets how it went.
int Download(const Invocation& inv, Transport& transport, const std::string& params, const Project& project,
             const std::vector<std::string>& commands, const std::vector<std::string>& shown,
             const DownloadOptions& options, ReportRow& row)
{
    SleepWaiter waiter;
    const auto stopped = [&] {
        row.Outcome = ReportRow::Result::Stopped;
        PrintLine(TrText("已停止"));
        return StopOnSignal::Status();
    };
    row.Outcome = ReportRow::Result::Failed;
    if (!OpenPort(inv, transport, params)) {
        row.Reason = EscapeControls(LastComplaint());
        return ExitDeviceFailed;
    }
    if (inv.Has("--enter") && !EnterConfigMode(transport, waiter)) {
        if (StopOnSignal::Requested())
            return stopped();
        row.FailedCommand = RecordCommandText(DeviceText::EnterCommand);
        row.Reason = DeviceText::EnterFailed;
        return ExitDeviceFailed;
    }

    DownloadProgress progress(shown, isatty(STDERR_FILENO) == 1);
    const DownloadOutcome outcome =
        DownloadConfiguration(transport, waiter, commands, [&](int percent) { progress.Report(percent); }, options);
    progress.Finish();
    if (outcome.Stopped)
        return stopped();
    if (!outcome.Accepted) {
        PrintLine(TrText(DeviceText::DownloadFailed));
        if (outcome.FailedIndex >= 0 && outcome.FailedIndex < static_cast<int>(shown.size())) {
            const auto failed = static_cast<size_t>(outcome.FailedIndex);
            PrintLine(Tr("第 %1 条命令未被设备接受：%2")
                          .arg(outcome.FailedIndex + 1)
                          .arg(QString::fromStdString(CommandLineText(shown[failed])))
                          .toStdString());
            // A variable's command names the variable, as the list shows it.
            Message cause = FailureCauseText(outcome.Cause, inv.Value("--port"));
            if (const Message variable = CommandVariableText(project, outcome.FailedIndex); !variable.Empty())
                cause = CoreText("%1；%2", {cause, Verbatim(EscapeControls(Tr(variable).toStdString()))});
            PrintLine(Tr("原因：%1").arg(Tr(cause)).toStdString());
            row.FailedNumber = outcome.FailedIndex + 1;
            row.FailedCommand = RecordCommandText(commands[failed]);
        }
        // The report keeps the Chinese whatever the language: other programs read it.
        row.Reason = Chinese(FailureCauseText(outcome.Cause, inv.Value("--port")));
    } else {
        row.Outcome = ReportRow::Result::Succeeded;
        PrintLine(TrText(DeviceText::DownloadOk));
    }
    if (inv.Has("--info") && transport.Active()) {
        const std::string reply = QueryDevice(transport, waiter, DeviceText::InfoCommand, QueryWait::Blocking1000);
        row.Info = EscapedText(reply);
        row.Imei = ImeiFromInfo(reply);
    }
    if (!outcome.Accepted)
        return ExitDeviceFailed;
    if (inv.Has("--reboot"))
        ShowReply(QueryDevice(transport, waiter, DeviceText::RebootCommand, QueryWait::Responsive500));
    return ExitOk;
}

} // namespace

int RunPorts(const Invocation&)
{
    SerialTransport transport;
    for (const PortItem& port : transport.EnumeratePorts())
        PrintLine(port.Name + '\t' + port.FriendlyName);
    return ExitOk;
}

int RunEnter(const Invocation& inv)
{
    Link link;
    if (const std::optional<int> status = OpenServiceLink(inv, link))
        return link.Finish(inv, *status);
    SleepWaiter waiter;
    return link.Finish(inv, EnterConfigMode(link.Port(), waiter) ? ExitOk : ExitDeviceFailed);
}

int RunInfo(const Invocation& inv)
{
    return RunQuery(inv, DeviceText::InfoCommand, QueryWait::Blocking1000, true);
}

int RunSignal(const Invocation& inv)
{
    return RunQuery(inv, DeviceText::SignalCommand, QueryWait::Blocking1000, true);
}

// A device may restart before it answers: the reboot is not judged by its reply.
int RunReboot(const Invocation& inv)
{
    return RunQuery(inv, DeviceText::RebootCommand, QueryWait::Responsive500, false);
}

// The DeviceID a run names before its project is read: the last --set of it.
std::string DeviceIdGiven(const Invocation& inv)
{
    std::string id;
    for (const std::string& text : inv.Values("--set"))
        if (text.starts_with("DeviceID="))
            id = text.substr(9);
    return id;
}

int RunDownload(const Invocation& inv)
{
    ReportRow row;
    row.Time = LocalTimeWithOffset();
    row.Port = inv.Value("--port");
    row.DeviceID = DeviceIdGiven(inv);
    const int64_t started = SteadyMs();

    // The report and the log first: a target that cannot take them is refused
    // before anything is sent, and every later refusal gets its row and its line.
    if (inv.Has("--info") && !inv.Has("--report")) {
        Complain(inv.Command, TrText("--info 只和 --report 一起使用"));
        return ExitBadInput;
    }
    ReportFile report;
    if (inv.Has("--report"))
        if (Result<> opened = report.Open(inv.Value("--report")); !opened) {
            Complain(inv.Command, opened.Error());
            return ExitWriteFailed;
        }
    Link link;
    const auto finish = [&](int status) {
        row.Seconds = static_cast<double>(SteadyMs() - started) / 1000.0;
        if (inv.Has("--report"))
            if (Result<> appended = report.Append(row); !appended) {
                Complain(inv.Command, appended.Error());
                if (status == ExitOk)
                    status = ExitWriteFailed;
            }
        return link.Finish(inv, status);
    };
    // Told on stderr already; the row and the log get the same reason, on one line.
    const auto refused = [&](int status) {
        row.Outcome = ReportRow::Result::Failed;
        row.Reason = EscapeControls(LastComplaint());
        link.Note("dtuctl " + inv.Command + ": " + row.Reason);
        return finish(status);
    };
    if (!link.Prepare(inv))
        return refused(ExitWriteFailed);

    // A bad --port or --params is a usage error, told before the file is looked at.
    if (PortParamsFor(inv, DefaultPortParams).empty())
        return refused(ExitBadInput);
    DownloadOptions options;
    if (!FastOptions(inv, options))
        return refused(ExitBadInput);
    options.StopRequested = &StopOnSignal::Requested;  // the command in flight is finished first
    auto project = std::make_unique<Project>();
    const bool loaded = LoadDownloadInput(inv, *project);
    // A refused run is named by its --set DeviceID, else by what was read of the file.
    if (loaded || row.DeviceID.empty())
        row.DeviceID = GbkToUtf8(Gbk(ParamTextValue(project->Params.DeviceID)));
    if (!loaded || !WarnBeforeDownload(inv, *project, CheckProject(*project)))
        return refused(ExitBadInput);
    const std::string params = PortParamsFor(inv, UartPortParams(project->Params.UartCode));
    if (params.empty())
        return refused(ExitBadInput);
    const std::vector<std::string> commands = BuildDownloadCommands(*project);
    const std::vector<std::string> shown = ShownCommands(*project, inv.Has("--show-secrets"));

    int status = ExitOk;
    {
        const StopOnSignal stop;
        status = Download(inv, link.Port(), params, *project, commands, shown, options, row);
    }
    return finish(status);
}
