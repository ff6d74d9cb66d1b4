// Table files written and read back: round trips, other writers' files, damage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "Gbk.h"
#include "TableFile.h"
#include "VarEntry.h"

namespace fs = std::filesystem;

namespace {

// The rows read, or none when the reading failed.
std::vector<SheetRow> RowsOf(const Result<std::vector<SheetRow>>& read)
{
    // Lets a test go on after a failed read without dereferencing a Result that holds no rows.
    return read ? *read : std::vector<SheetRow>();
}

// Binary mode keeps the bytes exactly as given, CR LF and byte-order marks included. The temporary
// stream closes at the end of the statement, so the file is complete before anyone reads it.
void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Runs the script on the path; what it printed.
QByteArray RunPython(const char* script, const fs::path& path)
{
    QProcess python;
    // With -c the path arrives in the script as sys.argv[1].
    python.start("/usr/bin/python3", {"-c", script, QString::fromStdString(path.string())});
    python.waitForFinished(60000);
    // A failed script is reported together with its error output but does not stop the test; the
    // caller then works with whatever was printed.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

// A GBK text of at most maxBytes from a pool of Chinese and ASCII pieces, never
// with blanks at its ends.
std::string Text(std::mt19937& rng, size_t maxBytes, bool chinese)
{
    // The order matters: the first six pieces take two bytes each in GBK, the last six are single
    // ASCII bytes, and the index computed below relies on that split.
    static const char* const pieces[] = {"温", "度", "压", "力", "℃", "米", "A", "b", "7", "-", ".", "/"};
    // Half of the draws aim at the full length, so texts right at the limit turn up often. The
    // others pick any target from 0, which gives an empty text, up to maxBytes.
    const size_t target = rng() % 2 ? maxBytes : rng() % (maxBytes + 1);
    std::string text;
    for (;;) {
        // With chinese set, any of the twelve pieces can come up. Otherwise the index is 6, 7 or
        // 8, which means A, b or 7.
        const std::string piece = Utf8ToGbk(pieces[rng() % (chinese ? 12 : 3) + (chinese ? 0 : 6)]).Bytes();
        // Stops before a piece would pass the target, so a two-byte character is never cut. With a
        // target of 3 and 温 already in place, another Chinese piece ends the text at two bytes.
        if (text.size() + piece.size() > target)
            break;
        text += piece;
    }
    return text;
}

std::string Alnum(std::mt19937& rng, size_t maxBytes)
{
    // Used for the part name, which accepts only letters and digits. Nine characters are drawn
    // from, leaving out the terminating NUL.
    static const char letters[] = "abcXYZ019";
    std::string text;
    const size_t n = rng() % (maxBytes + 1);
    for (size_t i = 0; i < n; ++i)
        text += letters[rng() % 9];
    return text;
}

std::string Number(std::mt19937& rng)
{
    // The longest entry, -2147483648, has 11 bytes, which is just what the boxes for limits take.
    static const char* const numbers[] = {"0", "100", "-12.5", "1000.25", "65535", "0.001", "-2147483648"};
    return numbers[rng() % 7];
}

// Records as the editor stores them into a fresh slot, over every field's range.
std::unique_ptr<Project> GeneratedProject(unsigned seed, int count)
{
    // The same seed gives the same project on every run, so a failure traced to a seed can be
    // repeated.
    std::mt19937 rng(seed);
    auto project = std::make_unique<Project>();
    project->Params.PLCVar = 100;
    project->Params.PLCBVar = 20000;
    for (int i = 0; i < count; ++i) {
        VarEntry e;
        // Draws 0 to 4, the codes that have a type name; 5 to 7 get a test of their own.
        e.TypeIndex = static_cast<int>(rng() % 5);
        // Type 0 is a coil and takes its address from the coil window, the others from the
        // register window. The offset from 0 to 127 covers a window exactly, so the import accepts
        // each address.
        const int addr = (e.TypeIndex ? 100 : 20000) + static_cast<int>(rng() % 128);
        e.DecimalIndex = static_cast<int>(rng() % 16);
        // The leading index makes sure the name is not empty, and its digits count against the
        // limit: for i = 42 the random part may take two bytes less.
        e.VarNameText = Gbk(std::to_string(i) + Text(rng, VarNameMaxBytes - std::to_string(i).size(), true));
        e.PartNameText = Gbk(Alnum(rng, PartNameMaxBytes));
        e.WriteIndex = static_cast<int>(rng() % 2);
        e.SafeIndex = static_cast<int>(rng() % 2);
        e.StoreIndex = static_cast<int>(rng() % 2);
        e.UnitText = Gbk(Text(rng, UnitMaxBytes, true));
        e.PeriodText = Gbk(rng() % 2 ? std::string("5") : Text(rng, PeriodMaxBytes, rng() % 2));
        e.MagnifyIndex = static_cast<int>(rng() % 2);
        // Scaled records must have numbers as limits or the import would refuse them. With scaling
        // off, arbitrary text is allowed as well, and about half of the limits get it.
        for (Gbk* value : {&e.InMinText, &e.InMaxText, &e.OutMinText, &e.OutMaxText})
            *value = Gbk(e.MagnifyIndex || rng() % 2 ? Number(rng) : Text(rng, ScaleMaxBytes, true));
        e.OutTypeIndex = static_cast<int>(rng() % 2);
        StoreVarEntry(e, addr, project->VarTable[project->VarCount++]);
    }
    return project;
}

// Gives each test a temporary directory of its own, which is deleted with the fixture, so tests
// may reuse file names. ExpectRoundTrip writes a project, reads it back through Import and
// compares record by record.
class TableFileTest : public testing::Test {
protected:
    QTemporaryDir temp;
    // Must stay declared after temp: members are initialised in the order of declaration, and this
    // one reads the path of temp.
    fs::path dir{temp.path().toStdString()};

    // Reads the file into an empty project with the same windows.
    SheetImport Import(const fs::path& path, const Project& like)
    {
        const Result<std::vector<SheetRow>> rows = ReadTableFile(path.string());
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. After a
        // failed read RowsOf hands an empty list to the parser.
        EXPECT_TRUE(rows) << Chinese(rows.Error());
        auto empty = std::make_unique<Project>();
        // Only the parameters are taken over. They hold the address windows, without which the
        // addresses would be judged against the wrong range.
        empty->Params = like.Params;
        return ParseSheetRows(RowsOf(rows), true, *empty, TableMode::Replace);
    }

    void ExpectRoundTrip(const Project& project)
    {
        for (const char* name : {"t.xlsx", "t.csv"}) {
            SCOPED_TRACE(name);
            const Result<> written = WriteTableFile(project, (dir / name).string());
            // An ASSERT leaves only this function, so a caller that loops over seeds goes on with
            // the next one.
            ASSERT_TRUE(written) << Chinese(written.Error());
            const SheetImport back = Import(dir / name, project);
            ASSERT_TRUE(back.Ok()) << Chinese(ProblemReport(back));
            // Compared first because the loop below indexes the project's table by the number of
            // records read.
            ASSERT_EQ(back.Records.size(), project.VarCount);
            // The sheet's first row is the header, so record 0 stands in row 2.
            for (size_t i = 0; i < back.Records.size(); ++i)
                EXPECT_EQ(back.Records[i], project.VarTable[i]) << "row " << i + 2;
        }
    }
};

TEST_F(TableFileTest, RoundTripGivesByteIdenticalRecords)
{
    // Four seeds of 60 records each are written in both formats, 480 records in all.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        ExpectRoundTrip(*GeneratedProject(seed, 60));
    }
}

TEST_F(TableFileTest, RoundTripKeepsCodesWithoutATypeAndFlagsAboveOne)
{
    auto project = GeneratedProject(9, 3);
    for (int i = 0; i < 3; ++i) {
        VarEntry e = LoadVarEntry(project->Record(i));
        // Generated limits may be free text when scaling was off. Two of the three records get
        // scaling switched on below, so all limits are made numeric first.
        e.InMinText = e.InMaxText = e.OutMinText = e.OutMaxText = Gbk("-1.5");
        VarRecord r;
        // The generated address may belong to a coil. Codes 5 to 7 count as registers, so the
        // record gets one from the register window, which starts at 100.
        StoreVarEntry(e, 100 + i, r);
        // These raw values go in after StoreVarEntry has filled the record. The codes become 5, 6
        // and 7, and the flags exceed 1, so the file must carry the number itself and not just on
        // or off.
        r.SetDataType(5 + static_cast<unsigned>(i));
        r.SetWritable(2);
        r.SetSafe(3);
        r.SetStore(255);
        r.SetOutType(7);
        // Record 0 keeps scaling off while its output type is 7, which checks that a value the
        // scaling does not use survives too. The other two have the flag at 2.
        r.SetMagnify(static_cast<uint8_t>(i == 0 ? 0 : 2));
        project->Record(i) = r;
    }
    ExpectRoundTrip(*project);
}

TEST_F(TableFileTest, OtherReadersFindTheCellsAsWritten)
{
    auto project = std::make_unique<Project>();
    VarRecord& coil = project->VarTable[project->VarCount++];
    coil.SetAddr(20000);
    // The comma and the quotes force the CSV writer to quote this cell and double the quotes
    // inside it.
    coil.SetText(VarRecord::VarNameField, Utf8ToGbk("阀门,\"甲\""));
    // With storing off, a period of 5 is written as an empty cell, since reading an empty cell
    // gives 5 again. The second record's 0001 differs from that default and is written out as
    // 0001分钟.
    coil.SetText(VarRecord::PeriodField, Gbk("5"));
    coil.SetWritable(2);
    // With scaling off, a limit of 0 is written as NULL and an empty limit as an empty cell, so
    // the two can be told apart on reading. Output type follows the same idea: 0 becomes NULL,
    // while 1 keeps its name.
    coil.SetText(VarRecord::InMinField, Gbk("0"));
    VarRecord& reg = project->VarTable[project->VarCount++];
    reg.SetDataType(1);
    reg.SetAddr(7);
    reg.SetText(VarRecord::VarNameField, Gbk("=1+1"));
    reg.SetText(VarRecord::PeriodField, Gbk("0001"));
    reg.SetText(VarRecord::InMaxField, Gbk("3"));
    reg.SetOutType(1);
    std::vector<std::vector<std::string>> expected = {
        {"0X(M)20000", "位变量", "0", "阀门,\"甲\"", "", "", "读写(2)", "不启用", "不存储", "", "不启用",
         "NULL", "", "", "", "NULL"},
        {"4X(D)7", "无符号16位", "0", "=1+1", "", "", "只读", "不启用", "不存储", "0001分钟", "不启用",
         "", "3", "", "", "浮点数"},
    };
    // Every cell a text in the workbook; the CSV with its byte-order mark and CR LF.
    const char* const script = R"(
import csv, json, sys, openpyxl
path = sys.argv[1]
if path.endswith(".xlsx"):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    rows = [[c.value if c.data_type == "s" else ("" if c.value is None else "not text") for c in row]
            for row in sheet.iter_rows()]
else:
    raw = open(path, "rb").read()
    assert raw.startswith(b"\xef\xbb\xbf") and raw.count(b"\n") == raw.count(b"\r\n"), "BOM, CR LF"
    rows = list(csv.reader(open(path, encoding="utf-8-sig", newline="")))
print(json.dumps(rows[1:]))
)";
    for (const char* name : {"w.xlsx", "w.csv"}) {
        const Result<> written = WriteTableFile(*project, (dir / name).string());
        ASSERT_TRUE(written) << Chinese(written.Error());
        // A spreadsheet would evaluate the name in a CSV file: it stands behind an apostrophe.
        expected[1][3] = std::string(name) == "w.csv" ? "'=1+1" : "=1+1";
        // The script leaves the header out, so the first row here is the first record. Its JSON
        // escapes everything beyond ASCII, which makes the result independent of the encoding
        // Python prints in.
        const QJsonArray rows = QJsonDocument::fromJson(RunPython(script, dir / name)).array();
        std::vector<std::vector<std::string>> got;
        for (const QJsonValue& row : rows) {
            got.emplace_back();
            for (const QJsonValue& cell : row.toArray())
                got.back().push_back(cell.toString().toStdString());
        }
        EXPECT_EQ(got, expected) << name;
    }
}

TEST_F(TableFileTest, CsvInOtherEncodingsSeparatorsAndColumnOrders)
{
    // The columns stand in another order than the program's own, and the quoted name contains the
    // default separator.
    const std::string rows = "变量名称,变量单位,本地数据类型,变量地址\r\n\"温度,室内\",℃,有符号16位,4X(D)101\r\n";
    // Replaces every comma, the one inside the quoted name included, and then puts that one back.
    // The separators are single bytes, so no position in the UTF-8 text moves.
    auto swap = [&rows](char separator) {
        std::string text = rows;
        for (char& c : text)
            if (c == ',')
                c = separator;
        // the quoted comma stays a comma
        const size_t quoted = text.find("温度") + std::string("温度").size();
        text[quoted] = ',';
        return text;
    };
    // All cases are written to the same file name, so encoding and separator can be recognised
    // from the content alone.
    const std::pair<const char*, std::string> cases[] = {
        {"GBK without byte-order mark", Utf8ToGbk(rows).Bytes()},
        {"UTF-8 with byte-order mark, semicolons", "\xEF\xBB\xBF" + swap(';')},
        {"UTF-8, tabs", swap('\t')},
    };
    auto like = std::make_unique<Project>();
    like->Params.PLCVar = 100;
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        WriteFile(dir / "in.csv", bytes);
        const SheetImport got = Import(dir / "in.csv", *like);
        ASSERT_TRUE(got.Ok()) << Chinese(ProblemReport(got));
        ASSERT_EQ(got.Records.size(), 1u);
        EXPECT_EQ(GbkToUtf8(got.Records[0].VarName()), "温度,室内");
        EXPECT_EQ(GbkToUtf8(got.Records[0].Unit()), "℃");
        // The signed 16-bit spelling has code 2; with the address and unit below and above it,
        // this shows that the columns were matched by heading.
        EXPECT_EQ(got.Records[0].DataType(), 2u);
        EXPECT_EQ(got.Records[0].Addr(), 101);
    }
}

TEST_F(TableFileTest, WorkbookOfAnotherWriterWithNumericCells)
{
    // The header is row 1 and the appended pair of None leaves row 2 blank. The 流量 record lands in
    // row 3, and the single assignments then build row 4 with only address, type and name, leaving
    // its other columns to their defaults.
    const char* const script = R"(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.append(["变量地址", "本地数据类型", "小数位数", "变量名称", "启用线性换算",
              "输入最小值", "输入最大值", "输出最小值", "输出最大值", "采集周期"])
sheet.append([None, None])
sheet.append(["4X(D)101", "无符号16位", 2, "流量", "启用", 1e-07, 100, -2.5, 1000.0, 15])
sheet["D4"] = "液位"
sheet["A4"] = 102
sheet["B4"] = "有符号16位整数"
book.create_sheet("其他").append(["变量地址", "本地数据类型", "变量名称"])
book.save(sys.argv[1])
)";
    RunPython(script, dir / "other.xlsx");
    auto like = std::make_unique<Project>();
    like->Params.PLCVar = 100;
    const SheetImport got = Import(dir / "other.xlsx", *like);
    ASSERT_TRUE(got.Ok()) << Chinese(ProblemReport(got));
    ASSERT_EQ(got.Records.size(), 2u);
    const VarRecord& flow = got.Records[0];
    EXPECT_EQ(flow.Decimal(), 2u);
    EXPECT_EQ(flow.InMin().Bytes(), "0.0000001");  // no exponent, as the editor takes it
    EXPECT_EQ(flow.InMax().Bytes(), "100");
    EXPECT_EQ(flow.OutMin().Bytes(), "-2.5");
    // The float 1000.0 must arrive as 1000, without a decimal part.
    EXPECT_EQ(flow.OutMax().Bytes(), "1000");
    EXPECT_EQ(flow.Period().Bytes(), "15");
    // A bare numeric cell serves as an address too; the type in the same row says that it is a
    // register.
    EXPECT_EQ(got.Records[1].Addr(), 102);
    EXPECT_EQ(GbkToUtf8(got.Records[1].VarName()), "液位");
}

TEST_F(TableFileTest, WrongOrDamagedFilesAreRefusedWithAReason)
{
    // A valid zip archive without the workbook part, unlike text.xlsx, which is no zip at all. The
    // two must give different reasons.
    RunPython("import sys, zipfile; zipfile.ZipFile(sys.argv[1], 'w').writestr('a.txt', 'x')", dir / "nobook.xlsx");
    WriteFile(dir / "text.xlsx", "变量地址,本地数据类型,变量名称\r\n");
    WriteFile(dir / "quote.csv", "变量地址,本地数据类型,变量名称\r\n\"4X(D)1,x\r\n");
    // The content would do for a CSV file, so the refusal rests on the extension alone.
    WriteFile(dir / "table.txt", "变量地址,本地数据类型,变量名称\r\n");
    const std::pair<const char*, const char*> cases[] = {
        {"nobook.xlsx", "xlsx 文件已损坏：缺少 xl/workbook.xml"},
        {"text.xlsx", "不是有效的 xlsx 文件"},
        {"quote.csv", "CSV 文件已损坏：第 2 行的引号不成对"},
        {"table.txt", "变量表文件必须是 .xlsx 或 .csv 文件"},
    };
    for (const auto& [name, reason] : cases) {
        const Result<std::vector<SheetRow>> read = ReadTableFile((dir / name).string());
        EXPECT_FALSE(read) << name;
        const Message& error = read.Error();
        // Looks for the reason anywhere in the message, which leaves the text around it open.
        EXPECT_NE(Chinese(error).find(reason), std::string::npos) << name << ": " << Chinese(error);
    }
}

// A workbook of one sheet whose sheetData and shared strings are given as XML.
void WriteWorkbook(const fs::path& path, const std::string& sheetData, const std::string& sharedItems = {})
{
    // The XML travels through two side files because it can exceed a megabyte, too much for a
    // command-line argument.
    WriteFile(path.string() + ".sheet", sheetData);
    WriteFile(path.string() + ".shared", sharedItems);
    // Writes just the workbook, its relationships, one sheet and the shared strings. Sheet text
    // starting with an XML declaration is stored as it is, which lets a test supply a whole part;
    // anything else is wrapped in worksheet and sheetData.
    const char* const script = R"(
import sys, zipfile
path = sys.argv[1]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/workbook.xml", f'<workbook {ns} xmlns:r="{rel}"><sheets><sheet name="s" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               f'<Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
               f'<Relationship Id="rId2" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    sheet = open(path + ".sheet").read()
    if not sheet.startswith("<?xml"):
        sheet = f'<worksheet {ns}><sheetData>' + sheet + '</sheetData></worksheet>'
    z.writestr("xl/worksheets/sheet1.xml", sheet)
    z.writestr("xl/sharedStrings.xml", f'<sst {ns}>' + open(path + ".shared").read() + '</sst>')
)";
    RunPython(script, path);
}

// The cells carry no reference, so their columns follow from their order. The texts are not
// escaped and must not contain XML markup.
std::string InlineRow(int r, const std::vector<std::string>& cells)
{
    std::string xml = "<row r=\"" + std::to_string(r) + "\">";
    for (const std::string& cell : cells)
        xml += "<c t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
    return xml + "</row>";
}

TEST_F(TableFileTest, WorkbooksAreReadWithinTheTablesLimits)
{
    const std::string header = InlineRow(1, {"变量地址", "本地数据类型", "变量名称"});
    const std::string good = InlineRow(2, {"4X(D)1", "无符号16位", "温度"});
    std::string farCells;  // rows of one empty cell in the last column
    // XFD is column 16384, the last one of a sheet. These 3000 rows have no text and must vanish,
    // leaving the two rows above them.
    for (int r = 3; r < 3003; ++r)
        farCells += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"/></row>";
    // Exactly 1048576 bytes, the length the messages and the Long entries below must give.
    const std::string big(1 << 20, 'x');
    std::string bigUses;  // 30 rows, each using the one long shared string twice
    // Each row takes its address from shared item 0 and the long text from item 1 in the two cells
    // after it, 60 uses in all of a single stored string.
    for (int r = 3; r < 33; ++r)
        bigUses += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
                   "<c t=\"s\"><v>1</v></c></row>";
    std::string manyRows = header;
    // Rows 2 to 1002 are 1001 data rows, one more than a table holds, so the last one is the row
    // the error names.
    for (int r = 2; r <= 1002; ++r)
        manyRows += InlineRow(r, {"4X(D)1", "无符号16位", "n" + std::to_string(r)});
    std::string emptyItems;
    for (int i = 0; i < 100000; ++i)
        emptyItems += "<si/>";

    WriteWorkbook(dir / "far.xlsx", header + good + farCells);
    WriteWorkbook(dir / "big.xlsx", header + good + bigUses, "<si><t>4X(D)7</t></si><si><t>" + big + "</t></si>");
    WriteWorkbook(dir / "many.xlsx", manyRows);
    // The row asks for items 1, 0 and 2, out of their stored order. Item 2 also has a phonetic run
    // whose x must not join the cell's a, and 100000 empty items follow that no cell uses.
    WriteWorkbook(dir / "empties.xlsx",
                  header + "<row r=\"2\"><c t=\"s\"><v>1</v></c><c t=\"s\"><v>0</v></c><c t=\"s\"><v>2</v></c></row>",
                  "<si><t>无符号16位</t></si><si><t>4X(D)1</t></si><si><r><t>a</t></r><rPh><t>x</t></rPh></si>"
                      + emptyItems);
    std::string twice = header + "<row r=\"2\">";  // one cell given again and again: the last one counts
    for (int i = 0; i < 1000; ++i)
        twice += "<c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"A2\" t=\"inlineStr\"><is><t>" + big.substr(0, 300)
                 + "</t></is></c>";
    // The final cell is a short one, so nothing of the earlier values for A2 may remain in Cells
    // or Long.
    twice += "<c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"A2\" t=\"inlineStr\"><is><t>last</t></is></c></row>";
    WriteWorkbook(dir / "twice.xlsx", twice, "<si><t>first</t></si>");
    // Written in full, 1e300 would need 301 digits, while 1e2 becomes 100.
    WriteWorkbook(dir / "number.xlsx", header + "<row r=\"2\"><c><v>1e300</v></c><c><v>1e2</v></c></row>");
    WriteWorkbook(dir / "missing.xlsx", header + "<row r=\"2\"><c t=\"s\"><v>7</v></c></row>", "<si/>");
    // 2147483647 is the largest 32-bit signed integer, so counting on from it for the row without
    // a number would overflow. The number itself has to be refused.
    WriteWorkbook(dir / "rowmax.xlsx", header + "<row r=\"2147483647\"/><row/>");
    // Row 1048576 is the last one a sheet can have and is accepted; the unnumbered row after it
    // would be the next and is refused.
    WriteWorkbook(dir / "rownext.xlsx", header + "<row r=\"1048576\"/><row/>");
    // The column letters are far too long for any integer, and the cell after them has no
    // reference, so it continues from that place. Neither may end up in a kept column.
    WriteWorkbook(dir / "columns.xlsx",
                  header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>a</t></is></c>"
                           "<c r=\"ZZZZZZZZZZZZZZZ2\" t=\"inlineStr\"><is><t>far</t></is></c>"
                           "<c t=\"inlineStr\"><is><t>next</t></is></c></row>");
    // A document type declaration is refused, its entities never expanded.
    WriteWorkbook(dir / "doctype.xlsx",
                  "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">]><worksheet>&a;</worksheet>");

    struct Case {
        const char* file;
        const char* error;  // empty: read
        size_t rows;
    };
    const char* const damaged = "xlsx 文件已损坏：xl/";
    const Case cases[] = {
        {"far.xlsx", "", 2},
        {"big.xlsx", "", 32},
        {"many.xlsx", "第 1002 行：表中的变量行超过 1000 个", 0},
        {"empties.xlsx", "", 2},
        {"missing.xlsx", "sharedStrings.xml：共享字符串 7 不存在", 0},
        {"rowmax.xlsx", "worksheets/sheet1.xml：行号 2147483647 不对", 0},
        {"rownext.xlsx", "worksheets/sheet1.xml：行数超过 1048576", 0},
        {"columns.xlsx", "", 2},
        {"number.xlsx", "", 2},
        {"twice.xlsx", "", 2},
        {"doctype.xlsx", "worksheets/sheet1.xml：含有文档类型定义", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Result<std::vector<SheetRow>> read = ReadTableFile((dir / c.file).string());
        const std::vector<SheetRow> rows = RowsOf(read);
        const std::string expected = c.error;
        // Errors inside a workbook part share the damaged prefix and the table lists only their
        // endings. \xE7 is the first UTF-8 byte of 第, so a message beginning with a row number is
        // compared as it stands.
        EXPECT_EQ(Chinese(read.Error()), expected.empty() || expected[0] == '\xE7' ? expected : damaged + expected);
        EXPECT_EQ(read.Ok(), expected.empty());
        // Must hold before the rows are indexed; a file that was refused has to give none.
        ASSERT_EQ(rows.size(), c.rows);
        for (const SheetRow& row : rows) {
            EXPECT_LE(row.Cells.size(), SheetLimits::Columns);
            for (const std::string& cell : row.Cells)
                EXPECT_LE(cell.size(), SheetLimits::CellBytes);
        }
    }

    Result<std::vector<SheetRow>> read = ReadTableFile((dir / "columns.xlsx").string());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[1].Cells, (std::vector<std::string>{"a"}));  // the far cell and the one after it are skipped
    read = ReadTableFile((dir / "twice.xlsx").string());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[1].Cells, (std::vector<std::string>{"last"}));
    EXPECT_TRUE((*read)[1].Long.empty());
    read = ReadTableFile((dir / "number.xlsx").string());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[1].Cells, (std::vector<std::string>{"1e300", "100"}));  // too long in full, left as written
    read = ReadTableFile((dir / "empties.xlsx").string());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[1].Cells, (std::vector<std::string>{"4X(D)1", "无符号16位", "a"}));
    read = ReadTableFile((dir / "big.xlsx").string());
    ASSERT_TRUE(read);
    const std::vector<SheetRow>& rows = *read;
    EXPECT_EQ(rows[2].Cells[0], "4X(D)7");
    ASSERT_EQ(rows[2].Long.size(), 2u);
    // Each Long entry pairs a column, counted from 0, with the cell's full length in bytes.
    // Columns 1 and 2 of this row both use the long string.
    EXPECT_EQ(rows[2].Long[0], (std::pair<size_t, size_t>{1, big.size()}));
    auto like = std::make_unique<Project>();
    const SheetImport refused = ParseSheetRows(rows, true, *like, TableMode::Replace);
    ASSERT_FALSE(refused.Ok());
    // Row 3 is the first with long cells, and its type column comes before its name, so that
    // problem is the first in the list.
    EXPECT_EQ(Chinese(ProblemLine(refused.Problems[0])),
              "第 3 行，本地数据类型：“" + std::string(40, 'x') + "…”共 1048576 字节，过长");
    EXPECT_EQ(Import(dir / "far.xlsx", *like).Records.size(), 1u);

    // A header cell right of the kept columns refuses the file; a data row's is skipped.
    const std::string farHeader = "<row r=\"1\"><c t=\"inlineStr\"><is><t>变量地址</t></is></c>"
                                  "<c t=\"inlineStr\"><is><t>本地数据类型</t></is></c>"
                                  "<c t=\"inlineStr\"><is><t>变量名称</t></is></c>"
                                  "<c r=\"BZ1\" t=\"inlineStr\"><is><t>变量单位</t></is></c></row>";
    // BZ is column 78, beyond the 64 that are kept. The heading there is one the table knows, and
    // dropping it quietly would lose the unit column.
    WriteWorkbook(dir / "farheader.xlsx", farHeader + good);
    EXPECT_EQ(Chinese(ProblemReport(Import(dir / "farheader.xlsx", *like))),
              "第 1 行：表头超过 64 列，其后的列没有读取，请删去不用的列\n");
    // The same distant column in a data row only holds a remark, so the row is still imported.
    WriteWorkbook(dir / "fardata.xlsx",
                  header + "<row r=\"2\"><c t=\"inlineStr\"><is><t>4X(D)1</t></is></c><c t=\"inlineStr\"><is>"
                           "<t>无符号16位</t></is></c><c t=\"inlineStr\"><is><t>温度</t></is></c>"
                           "<c r=\"BZ2\" t=\"inlineStr\"><is><t>备注</t></is></c></row>");
    EXPECT_EQ(Import(dir / "fardata.xlsx", *like).Records.size(), 1u);
}

TEST_F(TableFileTest, CsvFilesAreReadWithinTheTablesLimits)
{
    const std::string header = "变量地址,本地数据类型,变量名称\r\n";
    const std::string good = "4X(D)1,无符号16位,温度\r\n";
    std::string many = header;
    for (int i = 0; i < 1001; ++i)
        many += "4X(D)1,无符号16位,n" + std::to_string(i) + "\r\n\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // empty: read
        size_t rows;
    };
    // Strings containing a NUL are built with an explicit length, as they would otherwise end
    // there. The padding of several megabytes makes the reader work through more than one piece
    // before it meets the end of the file.
    const Case cases[] = {
        {"line ends", header + good + std::string(4 << 20, '\n'), "", 2},
        // Read in pieces: the encoding is known at the end only.
        {"GBK, past one piece", Utf8ToGbk(header + good).Bytes() + std::string(2 << 20, '\n'), "", 2},
        {"byte-order mark, past one piece", "\xEF\xBB\xBF" + header + good + std::string(2 << 20, '\n'), "", 2},
        {"UTF-16, past one piece", std::string("\xFF\xFE", 2) + std::string(2 << 20, 'v'),
         "不支持 UTF-16 编码，请另存为 UTF-8", 0},
        {"commas", header + good + std::string(4 << 20, ','), "", 2},
        {"1001 rows", many, "第 2002 行：表中的变量行超过 1000 个", 0},
        {"a cell past what the reader holds", header + "\"" + std::string(5 << 20, 'x') + "\"\r\n",
         "第 2 行有超过 4 MB 的单元格", 0},
        {"blank first line, semicolons", "\r\n变量地址;本地数据类型;变量名称\r\n4X(D)1;无符号16位;温度\r\n", "", 2},
        {"blank first line, tabs", " \n\t\t\n变量地址\t本地数据类型\t变量名称\n4X(D)1\t无符号16位\t温度\n", "", 2},
        {"UTF-16 LE", std::string("\xFF\xFEv\0", 4), "不支持 UTF-16 编码，请另存为 UTF-8", 0},
        {"UTF-16 BE", std::string("\xFE\xFF\0v", 4), "不支持 UTF-16 编码，请另存为 UTF-8", 0},
    };
    auto like = std::make_unique<Project>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir / "in.csv", c.bytes);
        const Result<std::vector<SheetRow>> read = ReadTableFile((dir / "in.csv").string());
        const std::vector<SheetRow> rows = RowsOf(read);
        // A successful read must have an empty error text, which is why the empty string serves as
        // the expected value.
        EXPECT_EQ(Chinese(read.Error()), c.error);
        EXPECT_EQ(read.Ok(), std::string(c.error).empty());
        ASSERT_EQ(rows.size(), c.rows);
        // The cases with two rows all hold the same record, so finding 温度 again proves that
        // encoding and separator were recognised.
        if (c.rows == 2) {
            const SheetImport got = ParseSheetRows(rows, true, *like, TableMode::Replace);
            ASSERT_TRUE(got.Ok()) << Chinese(ProblemReport(got));
            EXPECT_EQ(GbkToUtf8(got.Records[0].VarName()), "温度");
        }
    }

    // A header with text right of the kept columns is refused: a column of the
    // table there would go unseen. Data rows' far cells are only skipped.
    const std::string commas(70, ',');
    // Seventy commas after the third cell put the next text in column 73, past the limit of 64.
    const std::pair<std::string, std::string> wide[] = {
        {"变量地址,本地数据类型,变量名称" + commas + "变量单位\r\n" + good,
         "第 1 行：表头超过 64 列，其后的列没有读取，请删去不用的列"},
        {header + "4X(D)1,无符号16位,温度" + commas + "备注\r\n", ""},
    };
    for (const auto& [bytes, problem] : wide) {
        WriteFile(dir / "wide.csv", bytes);
        const Result<std::vector<SheetRow>> rows = ReadTableFile((dir / "wide.csv").string());
        ASSERT_TRUE(rows) << Chinese(rows.Error());
        const SheetImport got = ParseSheetRows(*rows, true, *like, TableMode::Replace);
        // The report ends each problem with a line break, while no problems give an empty text
        // without one.
        EXPECT_EQ(Chinese(ProblemReport(got)), problem.empty() ? problem : problem + "\n");
    }

    // A GBK cell grows by half in UTF-8: still held to the limit, and refused.
    std::string chinese;
    for (int i = 0; i < 120; ++i)
        chinese += "温";
    // 120 characters are 240 bytes in GBK and 360 once converted to UTF-8.
    WriteFile(dir / "gbk.csv", Utf8ToGbk(header + "4X(D)1,无符号16位," + chinese + "\r\n").Bytes());
    const Result<std::vector<SheetRow>> read = ReadTableFile((dir / "gbk.csv").string());
    ASSERT_TRUE(read) << Chinese(read.Error());
    const std::vector<SheetRow>& rows = *read;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_LE(rows[1].Cells[2].size(), SheetLimits::CellBytes);
    // The length noted is that of the file's own encoding, 240 bytes, and not the 360 of the
    // converted text. Column 2 is the name, counted from 0.
    EXPECT_EQ(rows[1].Long, (std::vector<std::pair<size_t, size_t>>{{2, 240}}));
    EXPECT_FALSE(ParseSheetRows(rows, true, *like, TableMode::Replace).Ok());
}

TEST_F(TableFileTest, CsvCellsASpreadsheetWouldEvaluateStandBehindAnApostrophe)
{
    auto project = std::make_unique<Project>();
    // Besides plain formula starts, the list has names that already begin with apostrophes, and
    // two signed numbers that only look like formulas.
    const char* const names[] = {"=1+1", "=HYP(\"x\")", "@SUM", "+A1", "-A1", "'=x", "''@y", "'plain", "-12.5", "+4"};
    for (const char* name : names) {
        VarRecord& r = project->VarTable[project->VarCount++];
        r.SetDataType(1);
        // VarCount has already gone up at this point, so the addresses run from 1 to 10.
        r.SetAddr(project->VarCount);
        r.SetText(VarRecord::VarNameField, Gbk(name));
        // Units are shorter than names, so =HYP("x") loses its closing bracket here, as the
        // expected output shows.
        r.SetText(VarRecord::UnitField, Gbk(std::string(name).substr(0, UnitMaxBytes)));
        r.SetText(VarRecord::PeriodField, Gbk("5"));
    }
    const Result<> written = WriteTableFile(*project, (dir / "f.csv").string());
    ASSERT_TRUE(written) << Chinese(written.Error());
    const QByteArray csv = RunPython(R"(
import csv, sys
for row in list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))[1:]:
    print(row[3], row[5])
)", dir / "f.csv");
    // A formula start gets one apostrophe, and so does one already behind apostrophes: '=x becomes
    // ''=x, so that taking one off on reading gives the original back. 'plain and the numbers
    // -12.5 and +4 stay as they are, while -A1 is no number and is marked.
    EXPECT_EQ(csv.toStdString(), "'=1+1 '=1+1\n'=HYP(\"x\") '=HYP(\"x\"\n'@SUM '@SUM\n'+A1 '+A1\n'-A1 '-A1\n"
                                 "''=x ''=x\n'''@y '''@y\n'plain 'plain\n-12.5 -12.5\n+4 +4\n");
    // Shows the other half of the rule: reading must remove exactly the apostrophe that writing
    // added, or the records would differ.
    ExpectRoundTrip(*project);
}

} // namespace
