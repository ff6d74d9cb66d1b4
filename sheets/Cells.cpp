#include "Export.h"

#include "Message.h"
#include "GbkTexts.h"
#include "RowTexts.h"

namespace {

using namespace GbkText;

const Gbk Boolean{"\xB2\xBC\xB6\xFB"};  // 布尔

// The cloud platform's types: codes 5 to 7 name no type but count as registers,
// so they read as integers and the row keeps all its columns.
const Gbk& CloudType(const VarRecord& r)
{
    if (r.Decimal() != 0)
        return Float;
    return r.IsCoil() ? Boolean : Integer;
}

} // namespace

const ExportRow& ExportHeader()
{
    // The sheet's own captions, and the list's where the columns are the same.
    static const ExportRow header = [] {
        const auto list = [](int column) { return Gbk(ListColumnName(column).GbkBytes); };
        return ExportRow{
            Gbk("\xB1\xE4\xC1\xBFID"),                // 变量ID
            list(3), list(4),                         // 变量名称, 对接名称
            Gbk("\xCA\xFD\xBE\xDD\xC0\xE0\xD0\xCD"),  // 数据类型
            list(8), list(9), list(7), list(6), list(5), list(10), list(11), list(12), list(13), list(14), list(15),
        };
    }();
    return header;
}

ExportRow ExportCells(const VarRecord& r, int index)
{
    const bool store = r.Store() != 0;
    const bool magnify = r.Magnify() != 0;
    return {
        Gbk(std::to_string(index)),
        r.VarName(),
        r.PartName(),
        CloudType(r),
        store ? Stored : NotStored,
        store ? r.Period() + Minutes : Gbk(),
        r.Safe() ? On : Off,
        r.Writable() ? CloudReadWrite : ReadOnly,
        r.Unit(),
        magnify ? On : Off,
        magnify ? r.InMin() : Gbk(),
        magnify ? r.InMax() : Gbk(),
        magnify ? r.OutMin() : Gbk(),
        magnify ? r.OutMax() : Gbk(),
        magnify ? (r.OutType() ? Float : Integer) : Gbk(),
    };
}

Result<> ExportWorkbook(const Project& project, const std::string& path,
                        const std::function<bool()>& beforeWriting)
{
    WorkbookWriter writer;  // an unsaved workbook is dropped with it
    // The text users have always had for a writer that cannot start.
    if (!writer.Start(path))
        return Fail(CoreText("启动 Excel 出错, 可能是没有安装Excel."));
    if (beforeWriting && !beforeWriting())
        return Fail({});
    writer.WriteRow(0, ExportHeader());
    for (int i = 0; i < project.VarCount; ++i)
        writer.WriteRow(i + 1, ExportCells(project.Record(i), i));
    return writer.Save();
}
