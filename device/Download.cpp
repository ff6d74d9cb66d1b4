#include "Download.h"

#include <algorithm>

#include "CoreText.h"
#include "Exchange.h"
#include "GbkText.h"
#include "KeyMask.h"
#include "Params.h"

namespace {

// Field names as the communication tab labels them (UTF-8).
constexpr const char* CloudAddrLabel = "域名";
constexpr const char* CloudPortLabel = "端口号";
constexpr const char* DeviceIDLabel = "设备ID";
constexpr const char* DeviceKeyLabel = "设备密钥";
constexpr const char* PartNameLabel = "对接名称";
constexpr const char* UartLabel = "PLC端参数设置";

bool BreaksFraming(const std::string& text)
{
    return text.find_first_of(std::string_view(",\r\n\0", 4)) != std::string::npos;
}

// A field's label in the language of the program.
std::string LabelText(const std::string& label)
{
    if (label == CloudAddrLabel)
        return CoreText("域名");
    if (label == CloudPortLabel)
        return CoreText("端口号");
    if (label == DeviceIDLabel)
        return CoreText("设备ID");
    if (label == DeviceKeyLabel)
        return CoreText("设备密钥");
    if (label == PartNameLabel)
        return CoreText("对接名称");
    return label;
}

template <size_t N>
std::string ItemText(const char* const (&items)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? items[index] : "";
}

} // namespace

std::optional<FramingProblem> CheckParamTexts(const DeviceParams& p)
{
    const std::pair<const ParamText*, const char*> texts[] = {
        {&p.CloudAddr, CloudAddrLabel},
        {&p.CloudPort, CloudPortLabel},
        {&p.DeviceID, DeviceIDLabel},
        {&p.DeviceKey, DeviceKeyLabel},
    };
    for (const auto& [field, label] : texts)
        if (BreaksFraming(ParamTextValue(*field)))
            return FramingProblem{label, -1};
    return std::nullopt;
}

std::optional<FramingProblem> CheckCommandTexts(const Project& project)
{
    const DeviceParams& p = project.Params;
    if (std::optional<FramingProblem> problem = CheckParamTexts(p))
        return problem;
    if (!UnpackUartCode(p.UartCode).Valid())
        return FramingProblem{UartLabel, -1};
    for (int i = 0; i < project.VarCount; ++i)
        if (BreaksFraming(project.Record(i).PartName().Bytes()))
            return FramingProblem{PartNameLabel, i};
    return std::nullopt;
}

std::string FramingProblemText(const Project& project, const FramingProblem& problem)
{
    if (problem.Field == UartLabel)
        return CoreText("PLC端参数设置无效（串口参数不在可选范围内），请检查！");
    const std::string field = LabelText(problem.Field);
    if (problem.VarIndex >= 0 && problem.VarIndex < project.VarCount)
        return CoreText("变量“%1”的%2中含有逗号、回车、换行或零字节，设备无法接收，请修改！",
                        {GbkToUtf8(project.Record(problem.VarIndex).VarName()), field});
    return CoreText("%1中含有逗号、回车、换行或零字节，设备无法接收，请修改！", {field});
}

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
    commands.reserve(7 + project.VarCount);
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

std::string DownloadFailureDetail(const DownloadOutcome& outcome, const std::vector<std::string>& commands,
                                  const std::string& port)
{
    if (outcome.FailedIndex < 0 || outcome.FailedIndex >= static_cast<int>(commands.size()))
        return {};
    std::string text = MaskKey(commands[static_cast<size_t>(outcome.FailedIndex)]);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return CoreText("第 %1/%2 条命令 %3：%4", {std::to_string(outcome.FailedIndex + 1), std::to_string(commands.size()),
                                               GbkToUtf8(Gbk(text)), FailureCauseText(outcome.Cause, port)});
}

std::string FailureCauseText(ExchangeCause cause, const std::string& port)
{
    // A port does not close itself while a command runs: it went away.
    switch (cause) {
    case ExchangeCause::Refused: return CoreText("设备拒绝（返回 ERROR）");
    case ExchangeCause::NoAnswer: return CoreText("发送三次均无应答");
    case ExchangeCause::PortClosed: return port.empty() ? CoreText("串口已断开") : CoreText("串口已断开：%1", {port});
    case ExchangeCause::Cancelled: return CoreText("已取消");
    case ExchangeCause::Accepted: break;
    }
    return "";
}

std::string DownloadStoppedDetail(const DownloadOutcome& outcome, size_t total)
{
    return CoreText("设备已接受 %1 条命令（共 %2 条）", {std::to_string(outcome.AcceptedCount), std::to_string(total)});
}
