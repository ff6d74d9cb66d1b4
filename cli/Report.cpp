#include "Report.h"

#include "SheetRows.h"

namespace {

constexpr int LockWaitMs = 30000;

std::string CsvLine(const std::vector<std::string>& cells)
{
    return DelimitedText({cells}, ',', "\r\n");
}

} // namespace

Result<> ReportFile::Open(const std::string& path)
{
    if (Result<> opened = file_.Open(path); !opened)
        return Fail(CoreText("无法写入报告文件 %1：%2", {path, opened.Error()}));
    path_ = path;
    return {};
}

Result<> ReportFile::Append(const ReportRow& row)
{
    if (!file_.Lock(LockWaitMs))
        return Fail(CoreText("报告文件 %1 一直被另一个进程占用", {path_}));
    // Under the lock the size tells whether another run has written the header.
    std::string bytes;
    if (file_.Size() == 0)
        bytes = "\xEF\xBB\xBF" + CsvLine(ReportHeader());
    bytes += CsvLine(ReportCells(row));
    const Result<> written = file_.Append(bytes);
    file_.Unlock();
    if (!written)
        return Fail(CoreText("写入报告文件 %1 失败：%2", {path_, written.Error()}));
    return {};
}
