/*
 * Builds the header and the cells of a report row. Only position ties a cell to its caption, so
 * both lists must change together; a run without a failed command gets an empty number cell.
 */
#include "ReportRows.h"

#include <cstdio>

namespace {

// The report is read by other programs: its words stay as they are in every language.
const char* ResultText(ReportRow::Result result)
{
    switch (result) {
    case ReportRow::Result::Succeeded: return "成功";
    case ReportRow::Result::Stopped: return "已停止";
    default: return "失败";
    }
}

} // namespace

const std::vector<std::string>& ReportHeader()
{
    static const std::vector<std::string> header = {
        "时间", "串口", "DeviceID", "结果", "失败命令序号", "失败命令", "用时(秒)", "设备信息", "原因", "IMEI",
    };
    return header;
}

std::vector<std::string> ReportCells(const ReportRow& row)
{
    char seconds[32];
    // One decimal: 12.34 becomes 12.3. A text beyond 31 characters would be cut, not overrun the
    // buffer.
    std::snprintf(seconds, sizeof seconds, "%.1f", row.Seconds);
    return {row.Time,
            row.Port,
            row.DeviceID,
            ResultText(row.Outcome),
            row.FailedNumber > 0 ? std::to_string(row.FailedNumber) : std::string(),
            row.FailedCommand,
            seconds,
            row.Info,
            row.Reason,
            row.Imei};
}

