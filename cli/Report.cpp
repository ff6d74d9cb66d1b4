#include "Report.h"

#include <cstdio>

#include "SheetRows.h"
#include "Tr.h"

namespace {

constexpr int LockWaitMs = 30000;

// The report is read by other programs: its words stay as they are in every language.
const char* ResultText(ReportRow::Result result)
{
    switch (result) {
    case ReportRow::Result::Succeeded: return "成功";
    case ReportRow::Result::Stopped: return "已停止";
    default: return "失败";
    }
}

std::string CsvLine(const std::vector<std::string>& cells)
{
    return DelimitedText({cells}, ',', "\r\n");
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

bool ReportFile::Open(const std::string& path, std::string& error)
{
    std::string reason;
    if (!file_.Open(path, reason)) {
        error = TrText("无法写入报告文件 ") + path + TrText("：") + reason;
        return false;
    }
    path_ = path;
    return true;
}

bool ReportFile::Append(const ReportRow& row, std::string& error)
{
    if (!file_.Lock(LockWaitMs)) {
        error = TrText("报告文件 ") + path_ + TrText(" 一直被另一个进程占用");
        return false;
    }
    // Under the lock the size tells whether another run has written the header.
    std::string bytes;
    if (file_.Size() == 0)
        bytes = "\xEF\xBB\xBF" + CsvLine(ReportHeader());
    bytes += CsvLine(ReportCells(row));
    std::string reason;
    const bool written = file_.Append(bytes, reason);
    file_.Unlock();
    if (!written)
        error = TrText("写入报告文件 ") + path_ + TrText(" 失败：") + reason;
    return written;
}
