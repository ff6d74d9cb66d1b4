// plc-read: the variable table read from the PLC over MODBUS-RTU, as the
// gateway would poll it.
#include <memory>

#include "Commands.h"
#include "Message.h"
#include "LibModbusLink.h"
#include "Output.h"
#include "Params.h"
#include "PlcRead.h"
#include "PortParams.h"
#include "RowTexts.h"
#include "StopSignal.h"
#include "StrictInt.h"
#include "Tr.h"

namespace {

// A whole number from min to max; false after saying what is wrong.
bool NumberOption(const Invocation& inv, const char* name, long min, long max, long& value)
{
    const std::string text = inv.Value(name);
    int32_t n = 0;
    // The value is written only on success, so a caller's default survives a refusal.
    if (!TryStrToInt(text, n) || n < min || n > max) {
        Complain(inv.Command, CoreText("%1 的值“%2”不正确，应为 %3 到 %4 的整数",
                                       {name, text, std::to_string(min), std::to_string(max)}));
        return false;
    }
    value = n;
    return true;
}

} // namespace

int RunPlcRead(const Invocation& inv)
{
    // Refuses wrong port options before the project is read. The result is dropped, because the
    // real default depends on the project's UartCode and is worked out further down.
    if (PortParamsFor(inv, "9600,N,8,1").empty())
        return ExitBadInput;
    PlcReadOptions options;
    const std::string order = inv.Has("--word-order") ? inv.Value("--word-order") : "high-first";
    if (order != "high-first" && order != "low-first") {
        Complain(inv.Command, CoreText("--word-order 的值“%1”不正确，应为 high-first 或 low-first", {order}));
        return ExitBadInput;
    }
    options.Order = order == "low-first" ? WordOrder::LowFirst : WordOrder::HighFirst;
    long timeoutMs = 500;
    if (inv.Has("--timeout") && !NumberOption(inv, "--timeout", 10, 60000, timeoutMs))
        return ExitBadInput;

    auto project = std::make_unique<Project>();
    if (!LoadProject(inv.Command, inv.Positional[0], *project))
        return ExitBadInput;
    // Taken as a signed 16-bit number, so 65535 becomes -1 and fails the range check below.
    long station = static_cast<int16_t>(project->Params.PLCAddr);
    // A station given as an option replaces the project's number, which is then not checked at
    // all.
    if (inv.Has("--station")) {
        if (!NumberOption(inv, "--station", 1, 247, station))
            return ExitBadInput;
    } else if (station < 1 || station > 247) {
        Complain(inv.Command, CoreText("项目的 PLC 站号 %1 不在 1~247 之内（0 是广播，无法读取），请用 --station 指定",
                                       {std::to_string(station)}));
        return ExitBadInput;
    }
    options.Station = static_cast<int>(station);
    const uint16_t uart = project->Params.UartCode;
    // The project's own port settings are the default when its code unpacks to valid ones;
    // otherwise 9600,N,8,1 is.
    const std::string params =
        PortParamsFor(inv, UnpackUartCode(uart).Valid() ? UartPortParams(uart) : std::string("9600,N,8,1"));
    if (params.empty())
        return ExitBadInput;

    LibModbusLink link;
    // The result of ParsePortParams is dereferenced unchecked: this relies on PortParamsFor
    // returning either empty text, refused above, or text that parses.
    if (const Result<> opened = link.Open(*ParsePortParams(params), static_cast<int>(timeoutMs)); !opened) {
        Complain(inv.Command, opened.Error());
        return ExitDeviceFailed;
    }
    // Only the first VarCount entries of the table are in use.
    const std::vector<VarRecord> records(project->VarTable.begin(), project->VarTable.begin() + project->VarCount);
    const StopOnSignal stop;
    options.StopRequested = [] { return StopOnSignal::Requested(); };
    // One flag per record, set as the read reports indexes served. After a stop it tells the rows
    // that were got to from those never tried.
    std::vector<bool> reached(records.size(), false);
    options.OnValues = [&](const std::vector<size_t>& served, const std::vector<PlcValue>&) {
        for (const size_t i : served)
            reached[i] = true;
    };
    // The status column is output other programs read: Chinese whatever the language.
    const PlcReadOutcome outcome = ReadPlcTable(link, records, options);
    // Stopped: the rows read so far, in the table's order.
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        // Without a stop no row is skipped: one that failed is printed too, with its status.
        if (outcome.Stopped && !reached[i])
            continue;
        const PlcValue& v = outcome.Values[i];
        // Five fields: name, address, raw number, value, status. The raw field is empty when
        // nothing was read, so a raw 0 that was read stays distinct from a failure.
        out += FileText(records[i].VarName()) + '\t' + FileText(AddrCaption(records[i])) + '\t'
            + (v.Read ? std::to_string(v.Raw) : std::string()) + '\t' + v.Value + '\t' + Chinese(v.Status) + '\n';
        ++shown;
    }
    // Printed before the outcome is judged, so a stopped or partly failed run still gives its
    // rows.
    Print(out);
    // Tested before the failures, so a stopped run ends with the signal's status even if some rows
    // had failed.
    if (outcome.Stopped) {
        // The number given to Tr is the total, while arg fills in the rows shown and then the
        // total: 3 of 10 after an early stop.
        Complain(inv.Command, Tr("已停止：读取了 %1 个变量（共 %2 个）", static_cast<long long>(records.size()))
                                  .arg(shown)
                                  .arg(records.size())
                                  .toStdString());
        return StopOnSignal::Status();
    }
    // A single failed variable is enough for the failing status, though the other rows were
    // printed.
    if (outcome.Failed == 0)
        return ExitOk;
    Complain(inv.Command, Tr("%1 个变量读取失败（共 %2 个）", static_cast<long long>(records.size()))
                              .arg(outcome.Failed)
                              .arg(records.size())
                              .toStdString());
    return ExitDeviceFailed;
}
