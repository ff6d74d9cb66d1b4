#include "Report.h"

#include "SheetRows.h"
#include "Tr.h"

namespace {

constexpr int LockWaitMs = 30000;

std::string CsvLine(const std::vector<std::string>& cells)
{
    return DelimitedText({cells}, ',', "\r\n");
}

} // namespace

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
