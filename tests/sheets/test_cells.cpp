/*
 * Checks the texts ExportCells gives for one VarRecord. A record is filled through its setters,
 * turned into a row of GBK cells, converted to UTF-8 by the helper and compared with literals. Two
 * tests pin whole rows and one the header, which fixes the column order; the table of cases then
 * looks at single columns, each case altering a fresh copy of the same named record. The number
 * passed beside the record comes back as the first cell.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Export.h"
#include "Gbk.h"

namespace {

// The expected texts are UTF-8 literals while a row holds GBK, so the comparison needs one common
// encoding; the cell count and order are kept.
std::vector<std::string> Utf8(const ExportRow& row)
{
    std::vector<std::string> texts;
    for (const Gbk& text : row)
        texts.push_back(GbkToUtf8(text));
    return texts;
}

TEST(ExportCellsTest, HeaderTexts)
{
    const std::vector<std::string> expected{"变量ID", "变量名称", "对接名称", "数据类型", "存储方式",
                                            "采集周期", "启用安全配置", "读写类型", "变量单位", "启用线性换算",
                                            "输入最小值", "输入最大值", "输出最小值", "输出最大值", "输出数据类型"};
    EXPECT_EQ(Utf8(ExportHeader()), expected);
}

// Only the two names are set. The remaining fields keep what a new VarRecord holds, and
// CoilWithEverythingOff depends on that meaning type 0 with all flags off.
VarRecord NamedRecord()
{
    VarRecord r;
    r.SetText(VarRecord::VarNameField, Utf8ToGbk("液位"));
    r.SetText(VarRecord::PartNameField, Gbk("LT01"));
    return r;
}

TEST(ExportCellsTest, CoilWithEverythingOff)
{
    // Period, limits and output type are empty rather than 0 or 整数, because storing and scaling
    // are both off.
    const std::vector<std::string> expected{"0", "液位", "LT01", "布尔", "不存储", "", "不启用", "只读", "",
                                            "不启用", "", "", "", "", ""};
    EXPECT_EQ(Utf8(ExportCells(NamedRecord(), 0)), expected);
}

TEST(ExportCellsTest, RegisterWithEverythingOn)
{
    VarRecord r = NamedRecord();
    r.SetDataType(2);
    // Type 2 alone would read 整数; the two decimals turn the cell into 浮点数.
    r.SetDecimal(2);
    r.SetStore(1);
    r.SetText(VarRecord::PeriodField, Gbk("15"));
    r.SetSafe(1);
    r.SetWritable(1);
    r.SetText(VarRecord::UnitField, Utf8ToGbk("℃"));
    // Without this flag the four limits and the output type set below would come out as empty
    // cells.
    r.SetMagnify(1);
    r.SetText(VarRecord::InMinField, Gbk("1"));
    r.SetText(VarRecord::InMaxField, Gbk("2"));
    r.SetText(VarRecord::OutMinField, Gbk("3"));
    r.SetText(VarRecord::OutMaxField, Gbk("4"));
    r.SetOutType(1);
    // The limits 1, 2, 3 and 4 all differ, so two swapped columns would show up here.
    const std::vector<std::string> expected{"41", "液位", "LT01", "浮点数", "存储", "15分钟", "启用", "可读可写",
                                            "℃", "启用", "1", "2", "3", "4", "浮点数"};
    EXPECT_EQ(Utf8(ExportCells(r, 41)), expected);
}

// Columns counted from 1, as in the sheet.
struct CellCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*setup)(VarRecord&);
    std::vector<std::pair<size_t, std::string>> cells;
};

const CellCase CellCases[] = {
    {"coil", [](VarRecord& r) { r.SetDataType(0); }, {{4, "布尔"}}},
    {"unsigned 16-bit", [](VarRecord& r) { r.SetDataType(1); }, {{4, "整数"}}},
    {"signed 32-bit", [](VarRecord& r) { r.SetDataType(4); }, {{4, "整数"}}},
    {"register with decimals", [](VarRecord& r) { r.SetDataType(1); r.SetDecimal(2); }, {{4, "浮点数"}}},
    {"coil with decimals", [](VarRecord& r) { r.SetDataType(0); r.SetDecimal(3); }, {{4, "浮点数"}}},
    {"reserved bits set", [](VarRecord& r) { r.Bytes[2] = 0xC7; r.Bytes[4] = 0xF0; }, {{4, "布尔"}}},
    // codes naming no type keep the row's columns in place
    {"code 5", [](VarRecord& r) { r.SetDataType(5); }, {{4, "整数"}, {5, "不存储"}, {8, "只读"}}},
    {"code 7", [](VarRecord& r) { r.SetDataType(7); }, {{4, "整数"}, {10, "不启用"}}},
    {"code 6 with decimals", [](VarRecord& r) { r.SetDataType(6); r.SetDecimal(1); }, {{4, "浮点数"}}},
    {"stored", [](VarRecord& r) { r.SetStore(1); r.SetText(VarRecord::PeriodField, Gbk("5")); },
     {{5, "存储"}, {6, "5分钟"}}},
    {"stored, any non-zero flag", [](VarRecord& r) { r.SetStore(2); r.SetText(VarRecord::PeriodField, Gbk("60")); },
     {{5, "存储"}, {6, "60分钟"}}},
    {"stored with an empty period", [](VarRecord& r) { r.SetStore(1); }, {{5, "存储"}, {6, "分钟"}}},
    {"not stored, period kept", [](VarRecord& r) { r.SetStore(0); r.SetText(VarRecord::PeriodField, Gbk("5")); },
     {{5, "不存储"}, {6, ""}}},
    {"security on", [](VarRecord& r) { r.SetSafe(1); }, {{7, "启用"}}},
    {"security off", [](VarRecord& r) { r.SetSafe(0); }, {{7, "不启用"}}},
    {"read-write", [](VarRecord& r) { r.SetWritable(1); }, {{8, "可读可写"}}},
    {"read-write, any non-zero flag", [](VarRecord& r) { r.SetWritable(0xFF); }, {{8, "可读可写"}}},
    {"read-only", [](VarRecord& r) { r.SetWritable(0); }, {{8, "只读"}}},
    {"unit", [](VarRecord& r) { r.SetText(VarRecord::UnitField, Utf8ToGbk("米/秒")); }, {{9, "米/秒"}}},
    {"scaling off, limits kept",
     [](VarRecord& r) {
         // All five dependent fields are filled on purpose: the empty cells expected in columns 11
         // to 15 can then come only from the flag being off.
         r.SetMagnify(0);
         r.SetOutType(1);
         r.SetText(VarRecord::InMinField, Gbk("1"));
         r.SetText(VarRecord::InMaxField, Gbk("2"));
         r.SetText(VarRecord::OutMinField, Gbk("3"));
         r.SetText(VarRecord::OutMaxField, Gbk("4"));
     },
     {{10, "不启用"}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""}}},
    {"scaling to integers",
     [](VarRecord& r) {
         r.SetMagnify(1);
         r.SetOutType(0);
         r.SetText(VarRecord::InMinField, Gbk("-1"));
         r.SetText(VarRecord::InMaxField, Gbk("27648"));
         r.SetText(VarRecord::OutMinField, Gbk("0.5"));
         // The formula-like text must come out unchanged, since at this level cells get no leading
         // apostrophe; the CSV writer adds that.
         r.SetText(VarRecord::OutMaxField, Gbk("=A1"));
     },
     {{10, "启用"}, {11, "-1"}, {12, "27648"}, {13, "0.5"}, {14, "=A1"}, {15, "整数"}}},
    {"scaling to floats", [](VarRecord& r) { r.SetMagnify(1); r.SetOutType(1); }, {{10, "启用"}, {15, "浮点数"}}},
    {"scaling with empty limits", [](VarRecord& r) { r.SetMagnify(1); },
     {{11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, "整数"}}},
};

TEST(ExportCellsTest, CellRules)
{
    for (const CellCase& c : CellCases) {
        SCOPED_TRACE(c.what);
        VarRecord r = NamedRecord();
        c.setup(r);
        const std::vector<std::string> row = Utf8(ExportCells(r, 3));
        // A case's column 4 is row[3]. Only the listed columns are compared.
        for (const auto& [column, text] : c.cells)
            EXPECT_EQ(row[column - 1], text) << "column " << column;
        // Checked after each case to show that an unusual code or flag does not shift the columns
        // at the start of the row.
        EXPECT_EQ(row[0], "3");
        EXPECT_EQ(row[1], "液位");
    }
}

} // namespace
