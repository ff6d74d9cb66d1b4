// Rows of cell texts into records: spellings, checks and the text form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Gbk.h"
#include "SheetRows.h"

namespace {

using Cells = std::vector<std::string>;

// The order here is what the numeric indexes in the tests below refer to, for example 4 for 对接名称
// and 10 for 启用线性换算. It must also equal the header row TableRowsText writes, which
// TextFormSplitsBackIntoTheSameCells compares.
const Cells Header{"变量地址", "本地数据类型", "小数位数", "变量名称", "对接名称", "变量单位",
                   "读写类型", "启用安全配置", "存储方式", "采集周期", "启用线性换算", "输入最小值",
                   "输入最大值", "输出最小值", "输出最大值", "输出数据类型"};

// Gives a full row in Header order that passes the checks when address, type and name do. The
// arguments land in columns 0, 1 and 3; scaling is off, which is why the limits may be NULL.
Cells Row(const std::string& addr, const std::string& type, const std::string& name)
{
    return {addr, type, "0", name, "P1", "", "只读", "不启用", "不存储", "", "不启用",
            "NULL", "NULL", "NULL", "NULL", "NULL"};
}

std::vector<SheetRow> Numbered(const std::vector<Cells>& rows)
{
    // Numbers follow the position in the list, starting at 1, and an empty row uses one up too.
    // Error texts quote these numbers, so inserting a row into a test shifts the expected lines.
    std::vector<SheetRow> out;
    for (const Cells& cells : rows)
        out.push_back({static_cast<int>(out.size()) + 1, cells, {}});
    return out;
}

// PLCVar is the first register address accepted and PLCBVar the first coil address. Each window
// spans 128 addresses, so a start of 0 accepts 0 to 127.
std::unique_ptr<Project> Windows(uint16_t plcVar, uint16_t plcBVar)
{
    auto p = std::make_unique<Project>();
    p->Params.PLCVar = plcVar;
    p->Params.PLCBVar = plcBVar;
    return p;
}

std::string Lines(const SheetImport& import)
{
    return Chinese(ProblemReport(import));
}

TEST(SheetRowsTest, CellSpellingsGiveFieldValues)
{
    using Field = std::function<std::string(const VarRecord&)>;
    // Each getter returns text, numbers included, so that one expected string type serves every
    // column in the table.
    const Field type = [](const VarRecord& r) { return std::to_string(r.DataType()); };
    const Field addr = [](const VarRecord& r) { return std::to_string(r.Addr()); };
    const Field writable = [](const VarRecord& r) { return std::to_string(r.Writable()); };
    const Field store = [](const VarRecord& r) { return std::to_string(r.Store()); };
    const Field period = [](const VarRecord& r) { return GbkToUtf8(r.Period()); };
    const Field inMin = [](const VarRecord& r) { return GbkToUtf8(r.InMin()); };
    const Field outType = [](const VarRecord& r) { return std::to_string(r.OutType()); };
    const Field decimal = [](const VarRecord& r) { return std::to_string(r.Decimal()); };
    const Field name = [](const VarRecord& r) { return GbkToUtf8(r.VarName()); };
    // The column counts from 0, as in Header. Setting magnify switches scaling on for the row
    // before the cell is put in.
    struct Case {
        int column;
        const char* cell;
        Field field;
        const char* expected;
        bool magnify = false;
    };
    // A code in brackets overrides the plain spelling: 读写 gives 1 but 读写(3) gives 3. Empty cells
    // differ by column: an empty period becomes 5, an empty limit stays empty, and NULL as a limit
    // gives 0.
    const Case cases[] = {
        {1, "位变量", type, "0"},
        {1, "线圈", type, "0"},
        {1, "有符号16位", type, "2"},
        {1, "有符号16位整数", type, "2"},
        {1, "无符号32位整数", type, "3"},
        {1, "未定义(6)", type, "6"},
        {0, "4X(D)10", addr, "10"},
        {0, " 12 ", addr, "12"},
        {2, "15", decimal, "15"},
        {3, " 温度 ", name, "温度"},
        {6, "读写", writable, "1"},
        {6, "可读可写", writable, "1"},
        {6, "读写(3)", writable, "3"},
        {8, "存储(2)", store, "2"},
        {9, "10", period, "10"},
        {9, "10分钟", period, "10"},
        {9, "", period, "5"},
        {11, "NULL", inMin, "0"},
        {11, "", inMin, ""},
        {11, "-12.5", inMin, "-12.5", true},
        {15, "NULL", outType, "0"},
        {15, "", outType, "0"},
        {15, "浮点数", outType, "1"},
        {15, "浮点数(2)", outType, "2"},
    };
    auto project = Windows(0, 0);
    for (const Case& c : cases) {
        Cells cells = Row("4X(D)1", "无符号16位", "v");
        // The base row has a register address. These two type cells describe a coil, so the
        // address changes with them to keep type and address in agreement.
        if (c.column == 1 && (std::string(c.cell) == "位变量" || std::string(c.cell) == "线圈"))
            cells[0] = "0X(M)1";
        if (c.magnify)
            cells[10] = "启用";
        // Put in last, so that a case for column 0 replaces the address chosen above.
        cells[static_cast<size_t>(c.column)] = c.cell;
        // With false there is no header among the rows and the cells are taken by their position.
        const SheetImport got = ParseSheetRows(Numbered({cells}), false, *project, TableMode::Replace);
        ASSERT_TRUE(got.Ok()) << c.cell << ": " << Lines(got);
        ASSERT_EQ(got.Records.size(), 1u);
        EXPECT_EQ(c.field(got.Records[0]), c.expected) << Header[static_cast<size_t>(c.column)] << " " << c.cell;
    }
}

TEST(SheetRowsTest, ColumnsByHeaderInAnyOrderWithDefaultsAndNotes)
{
    // The windows differ so that the address proves which one is used: 20001 lies in the coil
    // window starting at 20000, but far outside the register window starting at 100.
    auto project = Windows(100, 20000);
    const SheetImport got = ParseSheetRows(
        Numbered({{"变量名称", "备注", "变量地址", "本地数据类型"}, {"开关", "x", "0X(M)20001", "位变量"}}), true,
        *project, TableMode::Replace);
    ASSERT_TRUE(got.Ok()) << Lines(got);
    ASSERT_EQ(got.Records.size(), 1u);
    const VarRecord& r = got.Records[0];
    EXPECT_EQ(r.Addr(), 20001);
    EXPECT_TRUE(r.IsCoil());
    EXPECT_EQ(GbkToUtf8(r.VarName()), "开关");
    EXPECT_EQ(r.PartName().Bytes(), "D");  // the editor's first value
    EXPECT_EQ(r.Period().Bytes(), "5");
    // A column with an unknown heading does not fail the import; it is named here so that the user
    // can be told.
    EXPECT_EQ(got.IgnoredColumns, std::vector<std::string>{"备注"});
}

TEST(SheetRowsTest, EveryBadRowIsReportedAndNothingIsTaken)
{
    auto project = Windows(0, 0);
    Cells outside = Row("4X(D)200", "无符号16位", "a");
    // Its address is fine, but the name repeats the one in the row above it in the list. That row
    // is itself refused for its address, and its name still counts as taken.
    Cells twice = Row("4X(D)2", "无符号16位", "a");
    Cells emoji = Row("4X(D)3", "无符号16位", "b😀");
    Cells part = Row("4X(D)4", "无符号16位", "c");
    // The underscore alone makes this cell wrong, since only letters and digits are accepted.
    part[4] = "p_1";
    // Notations whose text does not show the address name it.
    Cells modicon = Row("40201", "无符号16位", "m");
    // Coils in this notation count from 1, which makes 000300 coil 299. The %MW300 row below
    // already shows its address, so its message carries no bracket.
    Cells coil = Row("000300", "位变量", "n");
    Cells iec = Row("%MW300", "无符号16位", "o");
    const SheetImport got = ParseSheetRows(
        Numbered({Header, Row("4X(D)1", "无符号16位", "ok"), outside, {}, twice, emoji, part, modicon, coil, iec}), true,
        *project, TableMode::Replace);
    // Row 2 is faultless and still yields no record: one problem anywhere empties the result. The
    // blank row 4 is no problem, but it keeps its number, so the next row is reported as 5.
    EXPECT_TRUE(got.Records.empty());
    EXPECT_EQ(Lines(got), "第 3 行，变量地址：4X(D)200 不在 0~127 之内\n"
                          "第 5 行，变量名称：“a”与第 3 行重名\n"
                          "第 6 行，变量名称：含有 GBK 无法表示的字符“😀”\n"
                          "第 7 行，对接名称：“p_1”只能由字母和数字组成\n"
                          "第 8 行，变量地址：40201（寄存器 200）不在 0~127 之内\n"
                          "第 9 行，变量地址：000300（线圈 299）不在 0~127 之内\n"
                          "第 10 行，变量地址：%MW300 不在 0~127 之内\n");
}

TEST(SheetRowsTest, AppendKeepsNamesUniqueAndTheTableWithinItsLimit)
{
    auto project = Windows(0, 0);
    // One below the limit of 1000, so the two new rows bring the total to 1001. The sum includes
    // the row refused for its name, and both problems are reported in one go.
    project->VarCount = 999;
    // Names run from n0 to n998: n5 collides with an existing variable and new does not.
    for (int i = 0; i < 999; ++i)
        project->Record(i).SetText(VarRecord::VarNameField, Gbk("n" + std::to_string(i)));
    const auto rows = Numbered({Header, Row("4X(D)1", "无符号16位", "n5"), Row("4X(D)2", "无符号16位", "new")});
    EXPECT_EQ(Lines(ParseSheetRows(rows, true, *project, TableMode::Append)),
              "第 2 行，变量名称：“n5”已经存在\n导入后共有 1001 个变量，超过 1000 个\n");
    // The same rows pass when replacing, because the names and the count of the old table no
    // longer matter.
    const SheetImport replaced = ParseSheetRows(rows, true, *project, TableMode::Replace);
    ASSERT_TRUE(replaced.Ok()) << Lines(replaced);
    ApplyTableRows(*project, replaced.Records, TableMode::Replace);
    // The count drops from 999 to 2 instead of growing, so the old records are no longer part of
    // the table.
    EXPECT_EQ(project->VarCount, 2);
    EXPECT_EQ(project->VarTable[1].VarName().Bytes(), "new");
}

TEST(SheetRowsTest, TextFormSplitsBackIntoTheSameCells)
{
    auto project = Windows(0, 0);
    VarRecord r;
    r.SetDataType(1);
    // The name carries a quote and a comma, and the unit a tab, which is the separator itself.
    // They survive only if the writer quotes such cells and the splitter undoes it.
    r.SetText(VarRecord::VarNameField, Utf8ToGbk("名\"称,1"));
    r.SetText(VarRecord::UnitField, Gbk("a\tb"));
    const std::string text = TableRowsText(&r, 1, true);
    Result<std::vector<SheetRow>> split = SplitDelimited(text, '\t');
    ASSERT_TRUE(split) << Chinese(split.Error());
    std::vector<SheetRow> rows = *split;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Cells, Header);
    EXPECT_EQ(rows[1].Cells[3], "名\"称,1");
    EXPECT_EQ(rows[1].Cells[5], "a\tb");
    EXPECT_TRUE(StartsWithHeader(rows));

    // Blank lines are not kept but keep the numbering a spreadsheet shows; CR LF
    // is one line end.
    split = SplitDelimited("a,b\r\n\r\n,,\r\n\"c\r\nd\",e\r\n", ',');
    ASSERT_TRUE(split) << Chinese(split.Error());
    rows = *split;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Number, 4);
    // Inside quotes a CR LF is part of the cell and is kept byte for byte.
    EXPECT_EQ(rows[1].Cells, (Cells{"c\r\nd", "e"}));
    EXPECT_FALSE(SplitDelimited("a,\"b\n", ','));
}

} // namespace

namespace {

// One data row under the header, with one cell replaced.
SheetImport ImportWithCell(int column, const std::string& cell, bool scaling = false)
{
    // The data row follows the header, so problems in it are reported for row 2. A fresh project
    // per call keeps names from one call out of the next.
    auto project = Windows(0, 0);
    Cells row = Row("4X(D)1", "无符号16位", "n");
    row[static_cast<size_t>(column)] = cell;
    if (scaling)
        row[10] = "启用";
    return ParseSheetRows(Numbered({Header, row}), true, *project, TableMode::Replace);
}

TEST(SheetRowsTest, TextsLongerThanTheEditorsBoxesAreRefusedWithTheLimit)
{
    struct Case {
        int column;
        std::string fits;  // the longest text the editor's box takes
        int limit;
    };
    const Case cases[] = {
        {3, "温度温度12", 10},  // 变量名称
        {4, "ABCDEFGHIJ", 10},  // 对接名称
        {5, "kg/m温度", 8},     // 变量单位
        {9, "12345678", 8},     // 采集周期
        {11, "-1234567.89", 11}, {12, "12345678901", 11}, {13, "0.000000001", 11}, {14, "+9999999999", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Header[static_cast<size_t>(c.column)]);
        // Guards the table itself: limits count GBK bytes, so 温度温度12 is 4 × 2 + 2 = 10 bytes long.
        // If a sample did not sit exactly on its limit, the check one byte further on would prove
        // nothing.
        ASSERT_EQ(Utf8ToGbk(c.fits).Size(), static_cast<size_t>(c.limit));
        const SheetImport fits = ImportWithCell(c.column, c.fits);
        EXPECT_TRUE(fits.Ok()) << Lines(fits);
        // One ASCII digit adds exactly one byte and is valid content in these columns, so length
        // is the only problem the report may name.
        const std::string longer = c.fits + "1";
        EXPECT_EQ(Lines(ImportWithCell(c.column, longer)),
                  "第 2 行，" + Header[static_cast<size_t>(c.column)] + "：“" + longer + "”超过 "
                      + std::to_string(c.limit) + " 字节（一个汉字占 2 字节）\n");
    }
}

TEST(SheetRowsTest, ControlCharactersAreRefusedWithRowAndColumn)
{
    // A NUL would cut the text and let two names past the uniqueness check.
    auto project = Windows(0, 0);
    // The explicit length 8 keeps the NUL inside the string: six UTF-8 bytes for 温度, the NUL and
    // one letter. Built from the literal alone, the string would end before the NUL.
    const SheetImport twins = ParseSheetRows(
        Numbered({Header, Row("4X(D)1", "无符号16位", std::string("温度\0a", 8)),
                  Row("4X(D)2", "无符号16位", std::string("温度\0b", 8))}),
        true, *project, TableMode::Replace);
    EXPECT_TRUE(twins.Records.empty());
    // The position counts GBK bytes: 温度 takes four, so the NUL is the fifth. In UTF-8 it would
    // have been the seventh.
    EXPECT_EQ(Lines(twins), "第 2 行，变量名称：“温度\\0a”含有控制字符（第 5 个字节为 0x00）\n"
                            "第 3 行，变量名称：“温度\\0b”含有控制字符（第 5 个字节为 0x00）\n");
    // Tab and line break stand inside the text here. At the ends of a cell they would be trimmed
    // away instead of refused, as the last check of this test shows.
    const std::pair<int, std::string> cases[] = {
        {4, "P\x01"}, {5, "k\x1bPa"}, {9, "1\x7f"}, {3, "a\tb"}, {3, "a\r\nb"}, {11, "1\x0b"},
    };
    for (const auto& [column, cell] : cases) {
        const std::string lines = Lines(ImportWithCell(column, cell));
        EXPECT_NE(lines.find("第 2 行，" + Header[static_cast<size_t>(column)] + "："), std::string::npos) << lines;
        EXPECT_NE(lines.find("含有控制字符"), std::string::npos) << lines;
    }
    // Blanks at a cell's ends are trimmed as before.
    EXPECT_TRUE(ImportWithCell(3, "\t name \r\n").Ok());
}

TEST(SheetRowsTest, MessagesQuoteAtMostFortyCharactersOfACell)
{
    const std::string big(100000, 'x');
    // Address, type, name and read-write are checked in different ways, and each must shorten the
    // cell it quotes.
    for (const int column : {0, 1, 3, 6}) {
        SCOPED_TRACE(column);
        const std::string lines = Lines(ImportWithCell(column, "4X(D)" + big));
        // The size is in UTF-8 bytes. Forty quoted characters and the sentence around them stay
        // well below 300, whereas the full cell would bring 100000.
        EXPECT_LT(lines.size(), 300u) << lines.substr(0, 300);
        // The prefix 4X(D) is five characters, so 35 of the x remain before the ellipsis to make
        // forty.
        EXPECT_NE(lines.find("4X(D)" + std::string(35, 'x') + "…"), std::string::npos) << lines.substr(0, 300);
    }
    // A cell the reader kept only the head of is refused with its length, never taken.
    const Result<std::vector<SheetRow>> split =
        SplitDelimited("变量地址\t本地数据类型\t变量名称\n4X(D)1\t无符号16位\t" + big + "\n", '\t');
    ASSERT_TRUE(split);
    const std::vector<SheetRow>& rows = *split;
    ASSERT_EQ(rows.size(), 2u);
    // Only a bounded head of the cell is held in Cells, yet the message below still gives the full
    // 100000 bytes, so the true length has to travel with the row.
    EXPECT_LE(rows[1].Cells[2].size(), SheetLimits::CellBytes);
    auto project = Windows(0, 0);
    EXPECT_EQ(Lines(ParseSheetRows(rows, true, *project, TableMode::Replace)),
              "第 2 行，变量名称：“" + std::string(40, 'x') + "…”共 100000 字节，过长\n");
    // The header's unknown columns are named as shortly.
    const SheetImport noted = ParseSheetRows(
        Numbered({{"变量地址", "本地数据类型", "变量名称", big}, {"4X(D)1", "无符号16位", "n"}}), true, *project,
        TableMode::Replace);
    ASSERT_EQ(noted.IgnoredColumns.size(), 1u);
    EXPECT_EQ(noted.IgnoredColumns[0], std::string(40, 'x') + "…");
}

TEST(SheetRowsTest, SplitKeepsNoMoreThanATableNeeds)
{
    // Blank lines and empty fields cost nothing; cells right of the kept columns are skipped.
    Result<std::vector<SheetRow>> split =
        SplitDelimited("a\tb\n" + std::string(100000, '\n') + std::string(100000, '\t') + "c\n", '\t');
    ASSERT_TRUE(split);
    std::vector<SheetRow> rows = *split;
    // The text c stands behind 100000 tabs, far right of the kept columns. With nothing kept in
    // it, that line counts as blank and only the first row remains.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cells, (Cells{"a", "b"}));
    std::string wide;
    for (int i = 0; i < 1000; ++i)
        wide += "x\t";
    split = SplitDelimited(wide, '\t');
    ASSERT_TRUE(split);
    rows = *split;
    ASSERT_EQ(rows.size(), 1u);
    // A thousand filled fields are cut to the column limit, while the row itself is still
    // accepted.
    EXPECT_EQ(rows[0].Cells.size(), SheetLimits::Columns);
    // The header and 1000 rows are read; the next row with text ends the reading.
    std::string table = "h\n";
    for (int i = 0; i < 1000; ++i)
        table += "r\n\n";
    split = SplitDelimited(table, '\t');
    ASSERT_TRUE(split) << Chinese(split.Error());
    EXPECT_EQ(split->size(), 1001u);
    split = SplitDelimited(table + "extra\n" + std::string(1000000, 'y'), '\t');
    EXPECT_FALSE(split);
    EXPECT_EQ(Chinese(split.Error()), "第 2002 行：表中的变量行超过 1000 个");
}

} // namespace
