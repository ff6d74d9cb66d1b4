#include "Download.h"

#include <algorithm>

#include "Message.h"
#include "Exchange.h"
#include "GbkText.h"
#include "KeyMask.h"
#include "Params.h"

namespace {

// The commands before the first variable's.
constexpr int FixedCommandCount = 7;

template <size_t N>
std::string ItemText(const char* const (&items)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? items[index] : "";
}

} // namespace

std::vector<std::string> BuildDownloadCommands(const Project& project)
{
    const DeviceParams& p = project.Params;
    const std::string addr = ParamTextValue(p.CloudAddr);
    const std::string port = ParamTextValue(p.CloudPort);
    const std::string id = ParamTextValue(p.DeviceID);
    const std::string key = ParamTextValue(p.DeviceKey);
    const UartSettings uart = UnpackUartCode(p.UartCode);
    // The spin box cannot show a value outside its range.
    const int upload = LimitUploadTime(p.UploadTime);
    // Window starts read unsigned, as the address check reads them.
    const int regStart = p.PLCVar;
    const int coilStart = p.PLCBVar;

    std::vector<std::string> commands;
    commands.reserve(FixedCommandCount + project.VarCount);
    commands.push_back("AT+CLRVAR?\r\n");
    commands.push_back("AT+DSCADDR@" + addr + "," + port + "," + id + "," + key + ",20\r\n");
    commands.push_back("AT+DTUID@" + id + "\r\n");
    commands.push_back("AT+UARTCFG@" + ItemText(BaudItems, uart.BaudIndex) + "," + ItemText(DataBitsItems, uart.DataBitsIndex)
                       + "," + std::to_string(uart.ParityIndex) + "," + ItemText(StopItems, uart.StopIndex)
                       + ",120,0,2\r\n");
    commands.push_back("AT+HEARTIME@" + std::to_string(upload) + "\r\n");
    commands.push_back("AT+PLCFG@" + std::to_string(regStart) + "," + std::to_string(p.PLCAddr) + "\r\n");
    commands.push_back("AT+SETBADDR@" + std::to_string(coilStart) + ",0\r\n");
    for (int i = 0; i < project.VarCount; ++i) {
        const VarRecord& r = project.Record(i);
        const bool coil = r.IsCoil();
        const int number = r.Addr() - (coil ? coilStart : regStart) + 1;
        commands.push_back((coil ? "AT+SETBVAR@" : "AT+SETVAR@") + std::to_string(number) + "," + r.PartName().Bytes() + ","
                           + std::to_string(r.Decimal()) + "\r\n");
    }
    return commands;
}

namespace {

// A long gap must not hold a stop up: it is slept in slices, looking at the stop
// between them.
template <typename Stop>
void SleepUnlessStopped(Waiter& waiter, int ms, const Stop& stopAsked)
{
    constexpr int Slice = 50;
    for (int left = ms; left > 0 && !stopAsked(); left -= Slice)
        waiter.Sleep(left < Slice ? left : Slice);
}

} // namespace

DownloadOutcome DownloadConfiguration(Transport& transport, Waiter& waiter, const std::vector<std::string>& commands,
                                      const std::function<void(int percent)>& progress, const DownloadOptions& options)
{
    const auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    const auto stopAsked = [&] { return options.StopRequested && options.StopRequested(); };
    ExchangeOptions exchange;
    exchange.Fast = options.Fast;
    exchange.StopRequested = options.StopRequested;
    DownloadOutcome outcome;
    report(0);
    const size_t total = commands.size();
    for (size_t i = 0; i < total; ++i) {
        if (i > 0 && stopAsked()) {
            outcome.Stopped = true;
            return outcome;
        }
        const ExchangeResult r = RunExchange(transport, waiter, commands[i], "OK", "ERROR", exchange);
        outcome.LastReply = r.LastReply;
        if (!r.Accepted()) {
            outcome.FailedIndex = static_cast<int>(i);
            outcome.Cause = r.Cause;
            outcome.Cancelled = waiter.Cancelled();
            outcome.Stopped = !outcome.Cancelled && r.Cause == ExchangeCause::Cancelled;
            return outcome;
        }
        ++outcome.AcceptedCount;
        report(static_cast<int>(100 * (i + 1) / total));
        // Fast commands follow each other at once, unless a gap is asked for (the
        // window's events are handled while each command is on the line).
        if (options.Fast && options.GapMs > 0 && i + 1 < total)
            SleepUnlessStopped(waiter, options.GapMs, stopAsked);
    }
    if (total == 0)
        report(100);
    outcome.Accepted = true;
    return outcome;
}

namespace {

Message FailureDetail(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                      const Message& variable, const std::string& port)
{
    if (outcome.FailedIndex < 0 || outcome.FailedIndex >= static_cast<int>(commands.size()))
        return {};
    std::string text = MaskKey(commands[static_cast<size_t>(outcome.FailedIndex)]);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::string number = std::to_string(outcome.FailedIndex + 1);
    const std::string total = std::to_string(commands.size());
    const std::string command = GbkToUtf8(Gbk(text));
    if (variable.Empty())
        return CoreText("第 %1/%2 条命令 %3：%4", {number, total, command, FailureCauseText(outcome.Cause, port)});
    return CoreText("第 %1/%2 条命令 %3（%4）：%5", {number, total, command, variable, FailureCauseText(outcome.Cause, port)});
}

} // namespace

Message DownloadFailureDetail(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                              const std::string& port)
{
    return FailureDetail(outcome, commands, {}, port);
}

Message DownloadFailureDetail(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                              const Project& project, const std::string& port)
{
    return FailureDetail(outcome, commands, CommandVariableText(project, outcome.FailedIndex), port);
}

Message CommandVariableText(const Project& project, int commandIndex)
{
    const int row = commandIndex - FixedCommandCount;
    if (row < 0 || row >= project.VarCount)
        return {};
    const VarRecord& r = project.Record(row);
    const Gbk part = r.PartName();
    if (part.Bytes().empty())
        return CoreText("第 %1 行变量“%2”，对接名称为空", {std::to_string(row + 1), GbkToUtf8(r.VarName())});
    return CoreText("第 %1 行变量“%2”，对接名称“%3”",
                    {std::to_string(row + 1), GbkToUtf8(r.VarName()), GbkToUtf8(part)});
}

Message FailureCauseText(ExchangeCause cause, const std::string& port)
{
    // A port does not close itself while a command runs: it went away.
    switch (cause) {
    case ExchangeCause::Refused: return CoreText("设备拒绝（返回 ERROR）");
    case ExchangeCause::NoAnswer: return CoreText("发送三次均无应答");
    case ExchangeCause::PortClosed: return port.empty() ? CoreText("串口已断开") : CoreText("串口已断开：%1", {port});
    case ExchangeCause::Cancelled: return CoreText("已取消");
    case ExchangeCause::Accepted: break;
    }
    return {};
}

Message DownloadStoppedDetail(const DownloadOutcome& outcome, size_t total)
{
    return CoreText("设备已接受 %1 条命令（共 %2 条）", {std::to_string(outcome.AcceptedCount), std::to_string(total)});
}
