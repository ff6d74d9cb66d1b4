#include "Export.h"

#include "GbkTexts.h"

namespace {

using namespace GbkText;

const char* const Boolean = "\xB2\xBC\xB6\xFB";            // 布尔

// The cloud platform's types: codes 5 to 7 name no type but count as registers,
// so they read as integers and the row keeps all its columns.
const char* CloudType(const VarRecord& r)
{
    if (r.Decimal() != 0)
        return Float;
    return r.IsCoil() ? Boolean : Integer;
}

} // namespace

const ExportRow& ExportHeader()
{
    static const ExportRow header{
        "\xB1\xE4\xC1\xBFID",                              // 变量ID
        "\xB1\xE4\xC1\xBF\xC3\xFB\xB3\xC6",                // 变量名称
        "\xB6\xD4\xBD\xD3\xC3\xFB\xB3\xC6",                // 对接名称
        "\xCA\xFD\xBE\xDD\xC0\xE0\xD0\xCD",                // 数据类型
        "\xB4\xE6\xB4\xA2\xB7\xBD\xCA\xBD",                // 存储方式
        "\xB2\xC9\xBC\xAF\xD6\xDC\xC6\xDA",                // 采集周期
        "\xC6\xF4\xD3\xC3\xB0\xB2\xC8\xAB\xC5\xE4\xD6\xC3",  // 启用安全配置
        "\xB6\xC1\xD0\xB4\xC0\xE0\xD0\xCD",                // 读写类型
        "\xB1\xE4\xC1\xBF\xB5\xA5\xCE\xBB",                // 变量单位
        "\xC6\xF4\xD3\xC3\xCF\xDF\xD0\xD4\xBB\xBB\xCB\xE3",  // 启用线性换算
        "\xCA\xE4\xC8\xEB\xD7\xEE\xD0\xA1\xD6\xB5",        // 输入最小值
        "\xCA\xE4\xC8\xEB\xD7\xEE\xB4\xF3\xD6\xB5",        // 输入最大值
        "\xCA\xE4\xB3\xF6\xD7\xEE\xD0\xA1\xD6\xB5",        // 输出最小值
        "\xCA\xE4\xB3\xF6\xD7\xEE\xB4\xF3\xD6\xB5",        // 输出最大值
        "\xCA\xE4\xB3\xF6\xCA\xFD\xBE\xDD\xC0\xE0\xD0\xCD",  // 输出数据类型
    };
    return header;
}

ExportRow ExportCells(const VarRecord& r, int index)
{
    const bool store = r.Store() != 0;
    const bool magnify = r.Magnify() != 0;
    return {
        std::to_string(index),
        r.VarName(),
        r.PartName(),
        CloudType(r),
        store ? Stored : NotStored,
        store ? r.Period() + Minutes : std::string(),
        r.Safe() ? On : Off,
        r.Writable() ? CloudReadWrite : ReadOnly,
        r.Unit(),
        magnify ? On : Off,
        magnify ? r.InMin() : std::string(),
        magnify ? r.InMax() : std::string(),
        magnify ? r.OutMin() : std::string(),
        magnify ? r.OutMax() : std::string(),
        magnify ? (r.OutType() ? Float : Integer) : std::string(),
    };
}

bool ExportWorkbook(const Project& project, const std::string& path, std::string& error,
                    const std::function<bool()>& beforeWriting)
{
    WorkbookWriter writer;  // an unsaved workbook is dropped with it
    if (!writer.Start(path)) {
        error = "启动 Excel 出错, 可能是没有安装Excel.";
        return false;
    }
    if (beforeWriting && !beforeWriting())
        return false;
    writer.WriteRow(0, ExportHeader());
    for (int i = 0; i < project.VarCount; ++i)
        writer.WriteRow(i + 1, ExportCells(project.VarTable[i], i));
    return writer.Save(error);
}
