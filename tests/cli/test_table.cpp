// export-table and import-table on hand-built project files.
#include <memory>

#include "CliTest.h"

namespace {

using TableCommands = CliTest;

// Everything from byte 212 on, which is the records without the header in front of them. A file of
// exactly 212 bytes gives an empty string; a shorter one makes substr throw and fails the test.
std::string Records(const std::string& file)
{
    return FileBytes(file).substr(212);
}

TEST_F(TableCommands, RoundTripThroughEitherFormatIntoANewProject)
{
    ProjectBytes p;
    p.Add(RecordBytes().Addr(7).Type(2).Decimal(3).PartName("T1").VarName(GbkBytes::Wendu + "1").Unit(GbkBytes::Celsius)
              .Writable(1).Magnify(1).OutType(1).Limits("-1.5", "100", "0", "1000.25"));
    // Blank and non-numeric limits have to come back as the texts they were, because the records
    // are compared byte by byte and not as numbers.
    p.Add(RecordBytes().Addr(127).Type(0).VarName(GbkBytes::Famen).Store(1).Period("10").Limits("", "0", GbkBytes::Yun, "0"));
    p.Add(RecordBytes().Addr(0).Type(6).VarName("x").Safe(2).Store(0).Period("").OutType(3).Limits("0", "0", "0", "0"));
    const std::string source = Project(p);
    for (const char* table : {"t.xlsx", "t.csv"}) {
        const CliResult out = RunCli({"export-table", source, Path(table)});
        ASSERT_EQ(out.Status, 0) << out.Err;
        // Each format imports into its own name, t.xlsx.cloud2 or t.csv.cloud2, so the import has
        // to create the project and cannot pass on what the other round left.
        const std::string fresh = Path(std::string(table) + ".cloud2");
        const CliResult in = RunCli({"import-table", fresh, Path(table)});
        ASSERT_EQ(in.Status, 0) << in.Err;
        EXPECT_EQ(Records(fresh), Records(source)) << table;
        // The new project holds what the window's untouched communication tab commits.
        ProjectBytes start;
        start.Num(Offset::UartCode, 0x0810).Num(Offset::PLCAddr, 1).Num(Offset::UploadTime, 6);
        // No record was added to start, so its count at bytes 210 and 211 is patched to the three
        // imported rows, low byte first. The length 2 is needed because the literal contains a
        // NUL, where a plain C string would end.
        EXPECT_EQ(FileBytes(fresh).substr(0, 212), start.Header.replace(210, 2, "\x03\x00", 2)) << table;
        const CliResult shown = RunCli({"show", fresh});
        EXPECT_NE(shown.Out.find("PLCAddr\t1\nPLCVar\t0\nPLCBVar\t0\nUploadTime\t6\n"), std::string::npos) << shown.Out;
        EXPECT_EQ(shown.Err, "");
    }
}

// An import is all or nothing: one run lists the errors of all rows, and a single bad row keeps
// the good ones out too. The file is compared byte by byte to prove it.
TEST_F(TableCommands, BadRowsAreAllReportedAndTheFileStaysAsItWas)
{
    struct Case {
        const char* what;
        std::string csv;
        const char* expected;
    };
    const std::string header = "变量地址,本地数据类型,小数位数,变量名称,对接名称,读写类型,启用线性换算,输入最小值\n";
    const Case cases[] = {
        {"every kind of row check",
         header + "4X(D)300,无符号16位,0,a,,,,\n"
                  "4X(D)1a,无符号16位,0,b,,,,\n"
                  "0X(M)1,无符号16位,0,c,,,,\n"
                  "4X(D)101,浮点,0,d,,,,\n"
                  "4X(D)101,无符号16位,16,e,,,,\n"
                  "4X(D)101,无符号16位,0,,,,,\n"
                  "4X(D)101,无符号16位,0,a,,,,\n"
                  "4X(D)101,无符号16位,0,温度,,,,\n"
                  "4X(D)101,无符号16位,0,一二三四五六七八九十,,,,\n"
                  "4X(D)101,无符号16位,0,g😀,,,,\n"
                  "4X(D)101,无符号16位,0,h,p-1,,,\n"
                  "4X(D)101,无符号16位,0,i,,写,,\n"
                  "4X(D)101,无符号16位,0,j,,,启用,abc\n"
                  "4X(D)101,无符号16位,0,k,,,启用,1e3\n",
         "2\t变量地址\t4X(D)300 不在 100~227 之内\n"
         "3\t变量地址\t“4X(D)1a”不是整数地址\n"
         "4\t变量地址\t0X(M)1 与本地数据类型不符（0X 为位变量，4X 为寄存器）\n"
         "5\t本地数据类型\t无法识别“浮点”\n"
         "6\t小数位数\t“16”不是 0~15 的整数\n"
         "7\t变量名称\t不允许为空\n"
         "8\t变量名称\t“a”与第 2 行重名\n"
         "9\t变量名称\t“温度”已经存在\n"
         "10\t变量名称\t“一二三四五六七八九十”超过 10 字节（一个汉字占 2 字节）\n"
         "11\t变量名称\t含有 GBK 无法表示的字符“😀”\n"
         "12\t对接名称\t“p-1”只能由字母和数字组成\n"
         "13\t读写类型\t无法识别“写”\n"
         "14\t输入最小值\t“abc”不是数字（已启用线性换算）\n"
         "15\t输入最小值\t“1e3”不是数字（已启用线性换算）\n"},  // the editor's own number rule
        {"a required column missing", "变量地址,本地数据类型\n4X(D)101,无符号16位\n", "1\t变量名称\t缺少此列\n"},
        {"no variable rows", header + ",,,,\n", "\t\t表中没有变量行\n"},
        // A NUL used to cut the name, so that both rows came in as one more 温度.
        {"control characters", header + std::string("4X(D)101,无符号16位,0,温度\0a,,,,\n4X(D)102,无符号16位,0,温度\0b,,,,\n", 78),
         "2\t变量名称\t“温度\\0a”含有控制字符（第 5 个字节为 0x00）\n"
         "3\t变量名称\t“温度\\0b”含有控制字符（第 5 个字节为 0x00）\n"},
        {"a huge cell, quoted short", header + "4X(D)101,无符号16位,0,\"" + std::string(1 << 20, 'z') + "\",,,,\n",
         "2\t变量名称\t“zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz…”共 1048576 字节，过长\n"},
    };
    const std::string file = Project(TwoVariables());
    const std::string before = FileBytes(file);
    for (const Case& c : cases) {
        ProjectBytes::WriteFile(Path("in.csv"), c.csv);
        // The first case needs --append: its row 温度 is refused because of a variable the project
        // already has, not because of another row.
        const CliResult r = RunCli({"import-table", file, Path("in.csv"), "--append"});
        EXPECT_EQ(r.Status, 2) << c.what;
        // The closing sentence comes once, after all the row errors. Comparing the whole of stderr
        // also catches an extra or repeated message.
        EXPECT_EQ(r.Err, std::string(c.expected) + "dtuctl import-table: 变量表有错误，项目文件没有改动\n") << c.what;
        EXPECT_EQ(FileBytes(file), before) << c.what;
    }
}

TEST_F(TableCommands, FilesBeyondATableAreRefusedByTheReader)
{
    std::string rows = "变量地址,本地数据类型,变量名称\n";
    for (int i = 0; i < 1001; ++i)
        rows += "4X(D)1,无符号16位,n" + std::to_string(i) + "\n";
    // These files are refused as a whole, with one message and no row or column in front. The
    // UTF-16 text is a byte order mark and one letter whose second byte is NUL, hence the explicit
    // length 4.
    const std::pair<std::string, const char*> cases[] = {
        {rows, "第 1002 行：表中的变量行超过 1000 个"},
        {std::string("\xFF\xFE\x41\x00", 4), "不支持 UTF-16 编码，请另存为 UTF-8"},
    };
    const std::string file = Project(TwoVariables());
    const std::string before = FileBytes(file);
    for (const auto& [csv, reason] : cases) {
        ProjectBytes::WriteFile(Path("in.csv"), csv);
        const CliResult r = RunCli({"import-table", file, Path("in.csv")});
        EXPECT_EQ(r.Status, 2) << reason;
        EXPECT_EQ(r.Err, std::string("dtuctl import-table: ") + reason + "\n");
        EXPECT_EQ(FileBytes(file), before) << reason;
    }
}

TEST_F(TableCommands, AppendKeepsTheTableAndNamesUnknownColumns)
{
    const std::string file = Project(TwoVariables());
    // Semicolons separate the fields here and the columns stand in another order, so both the
    // separator and the columns must be recognised from the file. The unknown column 备注 costs a
    // warning on stderr but not the import.
    ProjectBytes::WriteFile(Path("in.csv"), "变量名称;备注;变量地址;本地数据类型\n新;x;4X(D)110;有符号16位\n");
    const CliResult r = RunCli({"import-table", file, Path("in.csv"), "--append"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "已导入 1 个变量，共 3 个\n");
    EXPECT_EQ(r.Err, "dtuctl import-table: 忽略不认识的列“备注”\n");
    const CliResult shown = RunCli({"show", file});
    // The newline in front ties the match to the start of a row. The file has no column for
    // decimal places, and the variable gets 0.
    EXPECT_NE(shown.Out.find("\n4X(D)110\t有符号16位整数\t0\t新\t"), std::string::npos) << shown.Out;
}

// Imports and sets on one file at the same time take turns: nothing is lost.
TEST_F(TableCommands, ParallelImportsAndSetsKeepEveryChange)
{
    ProjectBytes::WriteFile(Path("a.csv"), "变量名称,变量地址,本地数据类型\nA1,4X(D)110,有符号16位\n");
    ProjectBytes::WriteFile(Path("b.csv"), "变量名称,变量地址,本地数据类型\nB1,4X(D)111,有符号16位\n");
    for (int i = 0; i < 10; ++i) {
        const std::string file = Project(TwoVariables(), "shared.cloud2");
        // All three processes are started before the first Wait, so that they really compete for
        // the file. Waiting for one before starting the next would test nothing.
        CliProcess a({"import-table", file, Path("a.csv"), "--append"});
        CliProcess b({"import-table", file, Path("b.csv"), "--append"});
        CliProcess set({"set", file, "DeviceID=id" + std::to_string(i)});
        EXPECT_EQ(a.Wait().Status, 0);
        EXPECT_EQ(b.Wait().Status, 0);
        EXPECT_EQ(set.Wait().Status, 0);
        const std::string bytes = FileBytes(file);
        // Two variables from the project and one from each import. A run that wrote back a copy
        // read before another run's change would leave 3.
        ASSERT_EQ(Get16(bytes, Offset::VarCount), 4) << "round " << i;
        EXPECT_NE(bytes.find("A1"), std::string::npos);
        EXPECT_NE(bytes.find("B1"), std::string::npos);
        // The appended NUL checks that the ID ends there. The four bytes fit because i stays below
        // 10: id9 and its NUL are four, id10 would need five.
        EXPECT_EQ(bytes.substr(Offset::DeviceID, 4), "id" + std::to_string(i) + '\0') << "round " << i;
    }
}

// Appends that create the project at the same time take turns as well: the
// first creates it, the others add to it, and no row is lost.
TEST_F(TableCommands, ParallelAppendsIntoANewProjectKeepEveryRow)
{
    // Run i uses addresses 2i and 2i+1, so the twelve files cover 0 to 23 without sharing an
    // address or a name, and no row can be refused as a duplicate.
    constexpr int Runs = 12;
    for (int i = 0; i < Runs; ++i)
        ProjectBytes::WriteFile(Path("t" + std::to_string(i) + ".csv"),
                                "变量名称,变量地址,本地数据类型\nA" + std::to_string(i) + ",4X(D)" + std::to_string(2 * i)
                                    + ",无符号16位\nB" + std::to_string(i) + ",4X(D)" + std::to_string(2 * i + 1)
                                    + ",无符号16位\n");
    for (int round = 0; round < 3; ++round) {
        // Just a path: the file does not exist yet, and one of the runs has to create it.
        const std::string file = Path("new" + std::to_string(round) + ".cloud2");
        std::vector<std::unique_ptr<CliProcess>> runs;
        for (int i = 0; i < Runs; ++i)
            runs.push_back(std::make_unique<CliProcess>(
                std::vector<std::string>{"import-table", file, Path("t" + std::to_string(i) + ".csv"), "--append"}));
        for (auto& run : runs) {
            const CliResult r = run->Wait();
            EXPECT_EQ(r.Status, 0) << r.Err;
        }
        const std::string bytes = FileBytes(file);
        ASSERT_EQ(Get16(bytes, Offset::VarCount), 2 * Runs) << "round " << round;
        // The NUL after the name keeps A1 from being found inside A10 or A11. The B rows are
        // covered by the count of 24 above.
        for (int i = 0; i < Runs; ++i)
            EXPECT_NE(bytes.find("A" + std::to_string(i) + '\0'), std::string::npos) << "round " << round << ": A" << i;
    }
}

} // namespace
