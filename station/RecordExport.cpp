#include "RecordExport.h"

#include "ReportRows.h"
#include "SheetRows.h"

namespace {

const char* FateText(RowFate fate)
{
    switch (fate) {
    case RowFate::Used: return "已使用";
    case RowFate::Returned: return "已退回";
    case RowFate::Burnt: return "已作废";
    case RowFate::Kept: return "重新下载";
    default: return "";
    }
}

} // namespace

std::string RecordCsv(const std::vector<UnitRecord>& records)
{
    std::vector<std::string> header = ReportHeader();
    for (const char* extra : {"工位", "槽位", "工作清单行", "行的去向", "项目SHA-256", "项目文件", "工具版本", "密钥SHA-256"})
        header.push_back(extra);
    std::vector<std::vector<std::string>> rows = {header};
    for (const UnitRecord& r : records) {
        ReportRow row;
        row.Time = r.Time;
        row.Port = r.Port;
        row.DeviceID = r.DeviceID;
        row.Outcome = r.Result == RunResult::Succeeded ? ReportRow::Result::Succeeded
            : r.Result == RunResult::Stopped           ? ReportRow::Result::Stopped
                                                       : ReportRow::Result::Failed;
        row.FailedNumber = r.FailedNumber;
        row.FailedCommand = r.FailedCommand;
        row.Seconds = r.Seconds;
        row.Info = r.Info;
        row.Reason = r.Reason;
        row.Imei = r.Imei;
        std::vector<std::string> cells = ReportCells(row);
        for (const std::string& extra :
             {r.Station, r.Slot, r.RowId > 0 ? std::to_string(r.RowId) : std::string(), std::string(FateText(r.Fate)),
              r.ProjectSha256, r.ProjectName, r.ToolVersion, r.KeySha256})
            cells.push_back(extra);
        // DeviceIDs and device texts come from elsewhere: none may be taken for a formula.
        for (std::string& cell : cells)
            GuardFormula(cell);
        rows.push_back(std::move(cells));
    }
    return "\xEF\xBB\xBF" + DelimitedText(rows, ',', "\r\n");
}

Result<std::vector<UnitRecord>> ReadWholeRecord(const std::string& target)
{
    StationDb db;
    if (Result<> opened = db.Open(target); !opened)
        return Fail(opened.Error());
    Result<std::vector<UnitRecord>> records = db.Records();
    if (!records)
        return Fail(CoreText("读取数据库失败：%1", {records.Error()}));
    return records;
}
