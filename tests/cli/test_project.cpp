// show, check, set, commands and export on hand-built project files.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include "CliTest.h"

namespace {

using ProjectCommands = CliTest;

// Sixteen tab-separated column names, closed by a newline. Each variable row in show's output has
// as many fields, so empty values still need their tabs. The tests join it to a std::string,
// because two plain character pointers can't be added.
const char* const ListHeaderLine =
    "变量地址\t本地数据类型\t小数位数\t变量名称\t对接名称\t变量单位\t读写类型\t启用安全配置\t存储方式\t"
    "采集周期\t启用线性换算\t输入最小值\t输入最大值\t输出最小值\t输出最大值\t输出数据类型\n";

// Compares show's whole output: ten parameter lines, an empty line, the column names, then one row
// per record. The fixture keeps linear conversion on in the first record and off in the second, so
// the second row must end in five NULL fields, while its empty unit and collection period stay
// empty.
TEST_F(ProjectCommands, ShowListsParametersThenTheRowsThatOpenBuilds)
{
    const CliResult r = RunCli({"show", Project(TwoVariables())});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, std::string("UartCode\t9241\n"
                                 "PLCAddr\t1\n"
                                 "PLCVar\t100\n"
                                 "PLCBVar\t0\n"
                                 "UploadTime\t5\n"
                                 "CloudAddr\tiot.example.com\n"
                                 "CloudPort\t1883\n"
                                 "DeviceID\t设备01\n"
                                 "DeviceKey\t***\n"
                                 "VarCount\t2\n"
                                 "\n")
                         + ListHeaderLine
                         + "4X(D)105\t无符号16位整数\t1\t温度\tD5\t℃\t读写\t不启用\t存储\t5分钟\t启用\t0\t100\t0\t10\t浮点数\n"
                           "0X(M)3\t线圈\t0\t阀门\tM3\t\t只读\t不启用\t不存储\t\t不启用\tNULL\tNULL\tNULL\tNULL\tNULL\n");
    // The exact comparison above already implies this, but the check still holds if the expected
    // text is edited: without --show-secrets the key may appear nowhere in the output, not only
    // not in its own line.
    EXPECT_EQ(r.Out.find("k3y"), std::string::npos);
}

TEST_F(ProjectCommands, ShowGivesTheKeyOnlyWhenAskedFor)
{
    const CliResult r = RunCli({"show", Project(TwoVariables()), "--show-secrets"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("DeviceKey\tk3y\n"), std::string::npos);
}

TEST_F(ProjectCommands, ShowPrintsTheNumbersTheFileHolds)
{
    // What the file holds; an upload time outside the spin box's range is noted
    // with the value the window and the download take instead.
    struct Case {
        // The member shares its name with the scope the offsets come from. The initializers below
        // still compile, because they stand outside the struct and a name before :: is looked up
        // only among namespaces, types and templates.
        size_t Offset;
        // Kept as the raw 16 bits, so that one type serves fields shown signed and unsigned:
        // 0xFFFF must print as -1 for PLCAddr but as 65535 for PLCBVar, and 0xFFFD as -3 for
        // UploadTime.
        uint16_t Stored;
        const char* Line;
        const char* Note;
    } cases[] = {
        {Offset::PLCAddr, 0xFFFF, "PLCAddr\t-1\n", ""},         // the station reads signed
        {Offset::PLCVar, 40000, "PLCVar\t40000\n", ""},        // window starts read unsigned
        {Offset::PLCBVar, 65535, "PLCBVar\t65535\n", ""},
        {Offset::UploadTime, 5, "UploadTime\t5\n", "dtuctl show: UploadTime 5 不在 6–3000 之内，窗口和下载按 6 处理\n"},
        {Offset::UploadTime, 100, "UploadTime\t100\n", ""},
        {Offset::UploadTime, 4000, "UploadTime\t4000\n", "dtuctl show: UploadTime 4000 不在 6–3000 之内，窗口和下载按 3000 处理\n"},
        {Offset::UploadTime, 0xFFFD, "UploadTime\t-3\n", "dtuctl show: UploadTime -3 不在 6–3000 之内，窗口和下载按 6 处理\n"},
    };
    for (const Case& c : cases) {
        ProjectBytes p;
        // 6 is the lowest upload time that draws no note, so the cases about other fields can
        // expect an empty stderr. In the UploadTime cases the second Num overwrites it, which
        // makes the order of the two calls matter.
        p.Num(Offset::UploadTime, 6).Num(c.Offset, c.Stored);
        const CliResult r = RunCli({"show", Project(p)});
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_NE(r.Out.find(c.Line), std::string::npos) << c.Line << "\n" << r.Out;
        // Compared whole rather than searched, so an empty Note demands that stderr is empty, as
        // for the upload time 100 inside the range.
        EXPECT_EQ(r.Err, c.Note);
    }
}

// A file's texts cannot break the table's lines or reach the terminal as escapes;
// commands sends them as they are.
TEST_F(ProjectCommands, ShowEscapesControlCharactersOfTheFile)
{
    ProjectBytes p = TwoVariables();
    p.Text(Offset::CloudAddr, "x\ny");
    p.Records[0].VarName("a\tb\rc");
    p.Records[1].PartName("M\x1b[2J").VarName("v\x7f");
    const CliResult r = RunCli({"show", Project(p)});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("CloudAddr\tx\\ny\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\ta\\tb\\rc\tD5\t"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\tv\\x7f\tM\\x1b[2J\t"), std::string::npos) << r.Out;
    // Ten parameter lines, the empty line, the column names and two rows make 14. A line feed that
    // got through unescaped from CloudAddr would make it 15.
    EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 14) << r.Out;
    EXPECT_EQ(r.Out.find('\x1b'), std::string::npos);

    ProjectBytes outside = p;
    // Moving the coil window's start to 10 leaves the second record's address 3 outside, so check
    // has to report it. Its name is then printed twice, in the name column and quoted inside the
    // message, and both places must be escaped.
    outside.Num(Offset::PLCBVar, 10).Records[1].VarName("\x1b]0;owned\x07");
    const CliResult check = RunCli({"check", Project(outside, "outside.cloud2")});
    EXPECT_EQ(check.Status, 2);
    EXPECT_NE(check.Out.find("\t\\x1b]0;owned\\x07\t变量地址\t错误：\"\\x1b]0;owned\\x07\"变量地址超过范围"), std::string::npos)
        << check.Out;
    EXPECT_EQ(check.Out.find('\x1b'), std::string::npos);

    // An address with a line feed makes commands refuse the project, so it is replaced before the
    // run. The odd variable names can stay, since the commands carry the part names only. The
    // escape byte in the second part name must come out raw here, unlike in show.
    p.Text(Offset::CloudAddr, "x");
    const CliResult commands = RunCli({"commands", Project(p)});
    EXPECT_NE(commands.Out.find("AT+SETBVAR@4,M\x1b[2J,0\r\n"), std::string::npos) << commands.Out;
}

TEST_F(ProjectCommands, ShowWithoutVariablesEndsWithTheHeaderLine)
{
    const CliResult r = RunCli({"show", Project(ProjectBytes())});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // Nothing may follow the column names: a project with no records still prints them, so a
    // reader of the table finds the same layout whether or not there are rows.
    EXPECT_TRUE(r.Out.ends_with(std::string("VarCount\t0\n\n") + ListHeaderLine)) << r.Out;
}

// Damaged or missing files: exit 2, the reason on stderr, nothing on stdout.
TEST_F(ProjectCommands, DamagedFilesAreRefusedByEveryProjectCommand)
{
    const std::string full = TwoVariables().Bytes();
    std::string tooMany = ProjectBytes().Bytes();
    // The header claims 1001 records and none follow, so the file is too short as well. The
    // expected reason is the limit of 1000, which means the count has to be judged before the
    // length that would follow from it.
    Put16(tooMany, Offset::VarCount, 1001);
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    } cases[] = {
        {"short.cloud2", full.substr(0, 100), "不是有效的项目文件"},
        {"cut.cloud2", full.substr(0, full.size() - 1), "不是有效的项目文件"},
        {"many.cloud2", tooMany, "超过 1000"},
    };
    for (const Case& c : cases) {
        ProjectBytes::WriteFile(Path(c.Name), c.Bytes);
        for (const char* command : {"show", "check", "commands"}) {
            const CliResult r = RunCli({command, Path(c.Name)});
            EXPECT_EQ(r.Status, 2) << command << " " << c.Name;
            EXPECT_EQ(r.Out, "") << command << " " << c.Name;
            EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << command << " " << c.Name << ": " << r.Err;
        }
        // Runs apart from the loop because set needs an assignment. Beyond the exit status, the
        // damaged file must keep its bytes: set may not write back what it could not read.
        const CliResult set = RunCli({"set", Path(c.Name), "DeviceID=x"});
        EXPECT_EQ(set.Status, 2) << c.Name;
        EXPECT_EQ(FileBytes(Path(c.Name)), c.Bytes) << c.Name;
    }
    const CliResult missing = RunCli({"show", Path("none.cloud2")});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("无法打开文件"), std::string::npos) << missing.Err;
}

// Bytes after the last record leave the records whole: noted, not refused.
TEST_F(ProjectCommands, BytesAfterTheLastRecordAreNotedAndIgnored)
{
    const std::string full = TwoVariables().Bytes();
    const std::string file = Path("long.cloud2");
    ProjectBytes::WriteFile(file, full + "xyz");
    const CliResult shown = RunCli({"show", file});
    EXPECT_EQ(shown.Status, 0) << shown.Err;
    // The same project without the extra bytes gives the expected text, so the three bytes may
    // change nothing on stdout; they are told on stderr only.
    EXPECT_EQ(shown.Out, RunCli({"show", Project(TwoVariables())}).Out);
    // Only the start is compared, because the fixture's stored upload time of 5 draws a note of
    // its own on stderr after this one.
    EXPECT_TRUE(shown.Err.starts_with("dtuctl show: 文件在最后一个变量之后还有 3 字节，已忽略。文件本身不变，保存时不再写入这些字节。\n"))
        << shown.Err;
    const CliResult check = RunCli({"check", file});
    EXPECT_EQ(check.Status, 0);
    EXPECT_NE(check.Err.find("3 字节"), std::string::npos) << check.Err;
    EXPECT_EQ(FileBytes(file), full + "xyz");

    // The fixture's PLCAddr is already 1, so this assignment changes no field. What differs
    // afterwards is the loss of the three extra bytes, which shows that set writes the project
    // anew from its header and records.
    ASSERT_EQ(RunCli({"set", file, "PLCAddr=1"}).Status, 0);
    EXPECT_EQ(FileBytes(file), full);
}

TEST_F(ProjectCommands, CheckUsesTheStoredWindowStarts)
{
    // A window covers 128 addresses from its stored start: with PLCVar 100, register 227 passes
    // and 228 fails. Type 0 is judged by PLCBVar, other codes by PLCVar. That is why code 7 at
    // address 5 fails: taken for a coil it would lie within 0 to 127. Coil 16400 is 0x4010, and
    // would pass as 16 if its high bits were dropped.
    struct Case {
        const char* Label;
        uint16_t PLCVar, PLCBVar;
        RecordBytes Record;
        int Status;
        const char* Says;
    } cases[] = {
        {"register at its window's start", 100, 0, RecordBytes().Addr(100).Type(1), 0, "OK\n"},
        {"register at its window's end", 100, 0, RecordBytes().Addr(227).Type(2), 0, "OK\n"},
        {"register just past it", 100, 0, RecordBytes().Addr(228).Type(1), 2, "变量地址超过范围，请修改！"},
        {"register in the coil window", 100, 0, RecordBytes().Addr(50).Type(1), 2, "变量地址超过范围"},
        {"coil in the register window", 100, 0, RecordBytes().Addr(150).Type(0), 2, "变量地址超过范围"},
        {"coil address used whole", 0, 0, RecordBytes().Addr(16400).Type(0), 2, "变量地址超过范围"},
        {"start of 32768 or more, unsigned", 40000, 0, RecordBytes().Addr(40000).Type(1), 0, "OK\n"},
        {"code 7 is a register", 100, 0, RecordBytes().Addr(5).Type(7), 2, "变量地址超过范围"},
    };
    // Not const, because VarName and PartName below change the case's own record before it is
    // copied into the project.
    for (Case& c : cases) {
        ProjectBytes p = TwoVariables();  // for its clean parameters
        p.Records.clear();
        p.Num(Offset::PLCVar, c.PLCVar).Num(Offset::PLCBVar, c.PLCBVar);
        // A coil exactly at its window's start, so it passes in each case. The record under test
        // thus becomes row 2, and an error has to carry that number and name. Both records have
        // part names, and different ones, since a warning would spoil the plain OK.
        p.Add(RecordBytes().Addr(c.PLCBVar).Type(0).VarName("first").PartName("M0"));
        p.Add(c.Record.VarName(GbkBytes::Wendu).PartName("D1"));
        const CliResult r = RunCli({"check", Project(p)});
        EXPECT_EQ(r.Status, c.Status) << c.Label;
        if (c.Status == 0) {
            EXPECT_EQ(r.Out, c.Says) << c.Label;
        } else {
            // The name goes into the file as GBK bytes and is expected back as UTF-8, once as a
            // column and once quoted in the message.
            EXPECT_TRUE(r.Out.starts_with(std::string("2\t温度\t变量地址\t错误：\"温度\"") + c.Says)) << c.Label << ": " << r.Out;
            EXPECT_EQ(r.Err, "dtuctl check: 项目有错误，下载会拒绝它\n") << c.Label;
        }
    }
}

// Every variable outside its window, not only the first, before the warnings.
TEST_F(ProjectCommands, CheckNamesEveryVariableOutsideItsWindow)
{
    // With starts 100 and 0 the windows end at 227 and 127, so address 999 is outside both. The
    // fourth variable also lacks a part name and so appears twice: errors for the whole project
    // come first, then the warnings, which keeps its two lines apart from each other only by that
    // rule.
    ProjectBytes p = TwoVariables();
    p.Add(RecordBytes().Addr(999).Type(1).VarName("third").PartName("D999"));
    p.Add(RecordBytes().Addr(999).Type(0).VarName("fourth"));
    const CliResult r = RunCli({"check", Project(p)});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "3\tthird\t变量地址\t错误：\"third\"变量地址超过范围，请修改！\n"
                     "4\tfourth\t变量地址\t错误：\"fourth\"变量地址超过范围，请修改！\n"
                     "4\tfourth\t对接名称\t警告：对接名称为空，设备和云平台无法识别这个变量\n");
}

// The three problems of a colleague's sheet in one run, each at its variable:
// warnings only, so 0, and --strict refuses them.
TEST_F(ProjectCommands, CheckListsEveryWarningAndStrictRefusesThem)
{
    // Rows 1 and 2 come from the fixture, so the added records are rows 3 to 6. Type 3 takes two
    // registers: \"wide\" at 110 also holds 111, where \"inside\" lies. The clash is reported at
    // the later row and names the earlier one, as the repeated D5 is.
    ProjectBytes p = TwoVariables();
    p.Add(RecordBytes().Addr(4).Type(0).VarName("nolink"));
    p.Add(RecordBytes().Addr(106).Type(1).VarName("again").PartName("D5"));
    p.Add(RecordBytes().Addr(110).Type(3).VarName("wide").PartName("D110"));
    p.Add(RecordBytes().Addr(111).Type(1).VarName("inside").PartName("D111"));
    p.Num(Offset::PLCAddr, 0);
    const std::string file = Project(p);
    // A problem of the project itself has no row or name, so both columns hold a dash and its line
    // precedes those of the variables. The rest follow in row order, whatever kind of warning they
    // are.
    const std::string lines = "-\t-\tPLCAddr\t警告：站号 0 为广播地址，PLC 不会应答\n"
                              "3\tnolink\t对接名称\t警告：对接名称为空，设备和云平台无法识别这个变量\n"
                              "4\tagain\t对接名称\t警告：对接名称“D5”与第 1 行变量“温度”的相同，云平台无法区分这两个变量\n"
                              "6\tinside\t变量地址\t警告：与第 5 行变量“wide”占用同一个寄存器（32 位变量占两个寄存器）\n";
    const CliResult r = RunCli({"check", file});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, lines);
    // The fixture's upload time of 5 is still in the file: show notes it on stderr, while check
    // stays silent about it, in its list as well.
    EXPECT_EQ(r.Err, "");
    // --strict changes the exit status and adds the reason on stderr. The list on stdout must stay
    // the same, so a script can read it either way.
    const CliResult strict = RunCli({"check", file, "--strict"});
    EXPECT_EQ(strict.Status, 2);
    EXPECT_EQ(strict.Out, lines);
    EXPECT_EQ(strict.Err, "dtuctl check: 项目有警告（--strict）\n");

    // In English the problems are translated; the columns keep their names.
    const CliResult english = RunCli({"--lang", "en", "check", file});
    EXPECT_EQ(english.Status, 0);
    EXPECT_NE(english.Out.find("3\tnolink\t对接名称\tWarning: The link name is empty"), std::string::npos) << english.Out;
    EXPECT_NE(english.Out.find("-\t-\tPLCAddr\tWarning: "), std::string::npos) << english.Out;
}

// set changes the named fields and nothing else: UartCode stays what the file had
// (the window would commit 0x0810), and so do the records with their reserved bits
// and the remains behind a text's NUL.
TEST_F(ProjectCommands, SetChangesOnlyTheNamedBytes)
{
    const std::string file = Project(TwoVariables());
    const CliResult r = RunCli({"set", file, "DeviceID=NEW42", "CloudAddr=云.example.com", "PLCAddr=7", "UploadTime=60"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "");

    // Built from the same fixture and compared as whole files, so a change to a byte that was not
    // named fails the test. The address is typed in UTF-8 and must be stored in GBK.
    ProjectBytes expected = TwoVariables();
    expected.Text(Offset::DeviceID, "NEW42").Text(Offset::CloudAddr, GbkBytes::Yun + ".example.com");
    expected.Num(Offset::PLCAddr, 7).Num(Offset::UploadTime, 60);
    EXPECT_EQ(FileBytes(file), expected.Bytes());

    const CliResult shown = RunCli({"show", file});
    EXPECT_NE(shown.Out.find("PLCAddr\t7\nPLCVar\t100\n"), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Out.find("UploadTime\t60\nCloudAddr\t云.example.com\n"), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Out.find("DeviceID\tNEW42\n"), std::string::npos) << shown.Out;
}

TEST_F(ProjectCommands, SetKeepsAnUploadTimeItWasNotGiven)
{
    const std::string file = Project(TwoVariables());  // stores 5, which the spin box shows as 6
    ASSERT_EQ(RunCli({"set", file, "DeviceKey=new"}).Status, 0);
    // Reading a project through the range 6 to 3000 and writing it back would turn 5 into 6. An
    // upload time is brought into range only when it is itself assigned, as UploadTime=2 becomes 6
    // in the next test.
    EXPECT_EQ(Get16(FileBytes(file), Offset::UploadTime), 5);
}

// Each case: the assignment, the exit status, and what the field holds afterwards
// (nothing given: the file is unchanged).
TEST_F(ProjectCommands, SetConvertsAndChecksAsTheCommunicationTab)
{
    // A text field takes 49 bytes and a NUL, so of these 60 characters 49 remain.
    const std::string long60(60, 'a');
    const std::string cut48 = std::string(48, 'b') + "云";  // 50 bytes in GBK, its last character across byte 49
    // Numbers are stored low byte first: 99999 is brought down to 3000, which is 0x0BB8 and so the
    // bytes B8 0B. PLCVar must pass twice, as typed and as stored. With a register at 105, -1
    // covers 105 as typed but is stored as 65535, while 65536 would be stored as 0 and fit but
    // fails as typed.
    struct Case {
        std::string Assignment;
        int Status;
        size_t Offset;
        // Fields with zero bytes are given with an explicit length, since a string built from a
        // plain literal would end at the first NUL. No value means that the file must be
        // unchanged, and Offset is then not used.
        std::optional<std::string> Field;  // the field's first bytes afterwards
        const char* Err;
    } cases[] = {
        {"PLCAddr=65537", 0, Offset::PLCAddr, std::string("\x01\x00", 2), ""},  // low 16 bits
        {"PLCAddr=-1", 0, Offset::PLCAddr, std::string("\xFF\xFF", 2), ""},
        {"PLCVar=+98", 0, Offset::PLCVar, std::string("\x62\x00", 2), ""},
        {"UploadTime=99999", 0, Offset::UploadTime, std::string("\xB8\x0B", 2), "取 3000"},
        {"UploadTime=2", 0, Offset::UploadTime, std::string("\x06\x00", 2), "取 6"},
        {"CloudPort=", 0, Offset::CloudPort, std::string("\0", 1), ""},
        {"CloudAddr=" + long60, 0, Offset::CloudAddr, std::string(49, 'a') + '\0', "49 字节"},
        {"DeviceKey=" + cut48, 0, Offset::DeviceKey, std::string(48, 'b') + '\0', "只取前 48 字节"},
        {"PLCAddr=abc", 2, 0, std::nullopt, "'abc' is not a valid integer value."},
        {"PLCBVar=", 2, 0, std::nullopt, "'' is not a valid integer value."},
        {"PLCAddr= 1", 2, 0, std::nullopt, "is not a valid integer value"},
        {"UploadTime=6.5", 2, 0, std::nullopt, "'6.5' is not a valid integer value."},
        {"PLCVar=106", 2, 0, std::nullopt, "\"温度\"变量地址超过范围，请修改！"},
        {"PLCVar=70000", 2, 0, std::nullopt, "\"温度\"变量地址超过范围"},  // checked whole, stored 4464
        {"PLCBVar=4", 2, 0, std::nullopt, "\"阀门\"变量地址超过范围"},
        {"PLCVar=-1", 2, 0, std::nullopt, "按保存的起始地址 65535 检查"},  // passes as typed, stored 65535
        {"PLCBVar=-1", 2, 0, std::nullopt, "按保存的起始地址 65535 检查"},
        {"PLCVar=65536", 2, 0, std::nullopt, "\"温度\"变量地址超过范围"},  // checked as typed, though 0 would fit
        {"CloudAddr=a\nb", 2, 0, std::nullopt, "域名中含有"},
        {"DeviceKey=k,2", 2, 0, std::nullopt, "设备密钥中含有逗号"},
        {"DeviceID=\xF0\x9F\x98\x80", 2, 0, std::nullopt, "GBK"},
        {"UartCode=2064", 2, 0, std::nullopt, "未知参数 UartCode"},
        {"deviceid=x", 2, 0, std::nullopt, "未知参数"},
        {"DeviceID", 2, 0, std::nullopt, "名称=值"},
    };
    for (const Case& c : cases) {
        const std::string file = Project(TwoVariables());
        const std::string before = FileBytes(file);
        const CliResult r = RunCli({"set", file, c.Assignment});
        EXPECT_EQ(r.Status, c.Status) << c.Assignment << ": " << r.Err;
        // An empty Err is found at position 0 of whatever was printed, so those cases demand
        // nothing of stderr. The others need their text there even with status 0, as when a value
        // is cut or brought into range.
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << c.Assignment << ": " << r.Err;
        const std::string after = FileBytes(file);
        if (!c.Field) {
            EXPECT_EQ(after, before) << c.Assignment;
            continue;
        }
        EXPECT_EQ(after.substr(c.Offset, c.Field->size()), *c.Field) << c.Assignment;
        // From the record count to the end of the file nothing may change, whichever parameter was
        // assigned.
        EXPECT_EQ(after.substr(Offset::VarCount), before.substr(Offset::VarCount)) << c.Assignment;
    }
}

// set judges the project it would write, so it can mend what a file holds today.
TEST_F(ProjectCommands, SetRepairsWhatEverythingElseRefuses)
{
    ProjectBytes badStart = TwoVariables();
    badStart.Num(Offset::PLCVar, 65535);
    const std::string start = Project(badStart, "start.cloud2");
    // Makes sure that the project is refused as it stands; otherwise the repair below would prove
    // nothing. With the start at 65535 the register at 105 lies outside.
    ASSERT_EQ(RunCli({"check", start}).Status, 2);
    ASSERT_EQ(RunCli({"set", start, "PLCVar=100"}).Status, 0);
    EXPECT_EQ(RunCli({"check", start}).Out, "OK\n");

    ProjectBytes badText = TwoVariables();
    badText.Text(Offset::CloudAddr, "a,b");
    const std::string text = Project(badText, "text.cloud2");
    const std::string before = FileBytes(text);
    // The assignment itself is fine, but the project that would result still has the comma in its
    // address, so it is refused. Giving both assignments in one run, as below, passes because they
    // are judged together.
    const CliResult other = RunCli({"set", text, "DeviceID=x"});
    EXPECT_EQ(other.Status, 2);
    EXPECT_NE(other.Err.find("域名中含有逗号"), std::string::npos) << other.Err;
    EXPECT_EQ(FileBytes(text), before);
    const CliResult mended = RunCli({"set", text, "CloudAddr=ok.example.com", "DeviceID=x"});
    EXPECT_EQ(mended.Status, 0) << mended.Err;
    EXPECT_EQ(RunCli({"commands", text}).Status, 0);
}

// Two runs of set on one file take turns: neither change is lost.
TEST_F(ProjectCommands, ParallelSetsOnOneFileKeepBothChanges)
{
    // Repeated because one pair may happen to run one after the other. If both read the file
    // before either wrote, the later write would bring back the old value of the other's field.
    // The order of the two doesn't matter, since they change different fields.
    for (int i = 0; i < 20; ++i) {
        const std::string file = Project(TwoVariables(), "shared.cloud2");
        const std::string id = "id" + std::to_string(i), key = "key" + std::to_string(i);
        CliProcess first({"set", file, "DeviceID=" + id});
        CliProcess second({"set", file, "DeviceKey=" + key});
        EXPECT_EQ(first.Wait().Status, 0);
        EXPECT_EQ(second.Wait().Status, 0);
        ProjectBytes expected = TwoVariables();
        expected.Text(Offset::DeviceID, id).Text(Offset::DeviceKey, key);
        ASSERT_EQ(FileBytes(file), expected.Bytes()) << "pair " << i;
    }
}

// While another holds the file, set waits; when the wait runs out it gives up
// with exit 1 and changes nothing. Readers are not held up.
TEST_F(ProjectCommands, SetWaitsForTheFileThenGivesUp)
{
    const std::string file = Project(TwoVariables());
    const std::string before = FileBytes(file);
    // A flock lock belongs to the open file, not to the process, and lasts until each descriptor
    // for it is closed. Without O_CLOEXEC the commands started below could inherit this one and
    // keep the lock after the test closes its own.
    const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(RunCli({"show", file}).Status, 0);
    // Returns only when set's own wait has run out, so this call accounts for much of the test's
    // time.
    const CliResult refused = RunCli({"set", file, "PLCAddr=9"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("正被另一个命令修改"), std::string::npos) << refused.Err;
    EXPECT_EQ(FileBytes(file), before);

    CliProcess waiting({"set", file, "PLCAddr=9"});
    // Gives the child time to reach the lock. If it is slower than that, it finds the file free
    // and the test still passes. The pause has to stay shorter than set's wait, or the child would
    // give up with exit 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::close(held);
    EXPECT_EQ(waiting.Wait().Status, 0);
    EXPECT_EQ(Get16(FileBytes(file), Offset::PLCAddr), 9);
}

TEST_F(ProjectCommands, SetWritesNothingWhenOneOfSeveralIsWrong)
{
    const std::string file = Project(TwoVariables());
    const std::string before = FileBytes(file);
    // The good assignment comes first, so it would reach the file if set wrote each one as it
    // went.
    EXPECT_EQ(RunCli({"set", file, "DeviceID=fine", "PLCAddr=x"}).Status, 2);
    EXPECT_EQ(RunCli({"set", file, "DeviceID=fine", "Bogus=1"}).Status, 2);
    EXPECT_EQ(FileBytes(file), before);
}

// Every byte a download sends, GBK as it goes out, each command with its CR LF.
TEST_F(ProjectCommands, CommandsWritesTheDownloadBytes)
{
    const std::string id = GbkBytes::Shebei + "01";
    // The addresses sent count from 1 within the window: register 105 with start 100 becomes 6,
    // coil 3 with start 0 becomes 4. The stored upload time of 5 goes out as 6, the lowest
    // allowed. The string is compared whole, so the order of the commands counts too.
    const std::string exact = "AT+CLRVAR?\r\n"
                              "AT+DSCADDR@iot.example.com,1883," + id + ",k3y,20\r\n"
                              "AT+DTUID@" + id + "\r\n"
                              "AT+UARTCFG@115200,8,2,2,120,0,2\r\n"
                              "AT+HEARTIME@6\r\n"
                              "AT+PLCFG@100,1\r\n"
                              "AT+SETBADDR@0,0\r\n"
                              "AT+SETVAR@6,D5,1\r\n"
                              "AT+SETBVAR@4,M3,0\r\n";
    const std::string file = Project(TwoVariables());
    const CliResult secrets = RunCli({"commands", file, "--show-secrets"});
    EXPECT_EQ(secrets.Status, 0) << secrets.Err;
    EXPECT_EQ(secrets.Out, exact);

    std::string masked = exact;
    // The commas are part of the search and of the replacement, so just the key's own field is
    // masked and the commands keep their layout.
    masked.replace(masked.find(",k3y,"), 5, ",***,");
    const CliResult plain = RunCli({"commands", file});
    EXPECT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(plain.Out, masked);
}

TEST_F(ProjectCommands, CommandsTakesSetValuesForThisRunOnly)
{
    const std::string file = Project(TwoVariables());
    const std::string before = FileBytes(file);
    // Both spellings are used, the value as a separate argument and joined with an equals sign,
    // and the option may be repeated. The device ID must reach both commands that carry it.
    const CliResult r = RunCli({"commands", file, "--set", "DeviceID=DTU-0042", "--set=DeviceKey=s3cret",
                                "--set", "UploadTime=120", "--show-secrets"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("AT+DSCADDR@iot.example.com,1883,DTU-0042,s3cret,20\r\nAT+DTUID@DTU-0042\r\n"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("AT+HEARTIME@120\r\n"), std::string::npos) << r.Out;
    // The file's own serial settings, not the selectors' 9600, 8, NONE, 1.
    EXPECT_NE(r.Out.find("AT+UARTCFG@115200,8,2,2,120,0,2\r\n"), std::string::npos) << r.Out;
    EXPECT_EQ(FileBytes(file), before);
}

// check makes every check the download makes, so that `check || exit 2` stops
// every project the download would refuse, and commands refuses them too: each
// case against the three, with exit 2, nothing on stdout and the same reason
// (check takes no --set).
TEST_F(ProjectCommands, CheckAndCommandsRefuseWhatTheDownloadRefuses)
{
    // Gives a fixture that differs in one text only, so that a refusal can be traced to that text.
    const auto with = [](size_t at, const std::string& text) {
        ProjectBytes p = TwoVariables();
        p.Text(at, text);
        return p;
    };
    ProjectBytes commaInPart = TwoVariables();
    commaInPart.Records[0].PartName("D,5");
    ProjectBytes badUart = TwoVariables();
    badUart.Num(Offset::UartCode, 0x0010);  // no baud rate has code 0
    ProjectBytes outside = TwoVariables();
    outside.Num(Offset::PLCVar, 106);
    const Refusal cases[] = {
        {"comma in the key", with(Offset::DeviceKey, "a,b"), {}, "设备密钥中含有逗号"},
        {"line end in the address", with(Offset::CloudAddr, "a\r\nb"), {}, "域名中含有"},
        {"comma in the device ID", with(Offset::DeviceID, "x,y"), {}, "设备ID中含有逗号"},
        {"comma in a part name", commaInPart, {}, "变量“温度”的对接名称中含有逗号"},
        {"serial settings no selector holds", badUart, {}, "PLC端参数设置无效"},
        {"variable outside its window", outside, {}, "\"温度\"变量地址超过范围"},
        {"comma in a --set text", TwoVariables(), {"--set", "DeviceID=a,b"}, "设备ID中含有逗号"},
        {"line end in a --set text", TwoVariables(), {"--set", "CloudAddr=a\r\nAT+REBOOT"}, "域名中含有"},
        {"--set that moves the window", TwoVariables(), {"--set", "PLCVar=106"}, "\"温度\"变量地址超过范围"},
        {"--set that is not a number", TwoVariables(), {"--set", "PLCAddr=1a"}, "'1a' is not a valid integer"},
        {"--set of an unknown name", TwoVariables(), {"--set", "Station=1"}, "未知参数 Station"},
    };
    for (const Refusal& c : cases) {
        const std::string file = Project(c.File);
        // A std::string, so that the comparisons below compare the text; with plain character
        // pointers they would compare addresses.
        for (const std::string command : {"check", "commands", "download"}) {
            if (command == "check" && !c.Extra.empty())
                continue;
            std::vector<std::string> args = {command, file};
            // The port does not exist, yet the reason expected is the project's. A download that
            // tried the port before checking would report something else.
            if (command == "download")
                args.insert(args.end(), {"--port", "/dev/ttyNoSuchPort9"});
            args.insert(args.end(), c.Extra.begin(), c.Extra.end());
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.Status, 2) << command << ": " << c.Label;
            // check lists the problem as an error line; the others refuse on stderr.
            const std::string& told = command == "check" ? r.Out : r.Err;
            if (command != "check") {
                EXPECT_EQ(r.Out, "") << command << ": " << c.Label;
            } else {
                EXPECT_NE(told.find("\t错误："), std::string::npos) << c.Label << ": " << told;
            }
            EXPECT_NE(told.find(c.Err), std::string::npos) << command << ": " << c.Label << ": " << told;
        }
    }
    // The fixture without a change passes, so the refusals above come from what each case altered
    // and not from the fixture.
    const CliResult good = RunCli({"check", Project(TwoVariables())});
    EXPECT_EQ(good.Status, 0) << good.Err;
    EXPECT_EQ(good.Out, "OK\n");
}

// The workbook read back by openpyxl: row 1 the header, one row per variable.
TEST_F(ProjectCommands, ExportWritesTheCloudWorkbook)
{
    const std::string out = Path("vars.xlsx");
    const CliResult r = RunCli({"export", Project(TwoVariables()), out});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string script = Path("read.py");
    // Prints the cells named on the command line, one per line, so the expected text below follows
    // the order of those names.
    ProjectBytes::WriteFile(script, "import sys, openpyxl\n"
                                    "s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                    "for ref in sys.argv[2:]:\n"
                                    "    print(s[ref].value)\n");
    const std::string read = Path("cells.txt");
    const std::string command = "/usr/bin/python3 " + script + " " + out + " A1 O1 A2 B2 D2 F2 H2 A3 D3 J3 > " + read;
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The workbook has its own wording and numbering: variable IDs start at 0, so row 2 holds 0
    // and row 3 holds 1, and what show calls 读写 and 线圈 appears as 可读可写 and 布尔.
    EXPECT_EQ(FileBytes(read), "变量ID\n输出数据类型\n0\n温度\n浮点数\n5分钟\n可读可写\n1\n布尔\n不启用\n");
}

TEST_F(ProjectCommands, ExportIsRefusedWhenAVariableIsOutsideItsWindow)
{
    ProjectBytes outside = TwoVariables();
    outside.Num(Offset::PLCBVar, 10);
    const std::string out = Path("vars.xlsx");
    const CliResult r = RunCli({"export", Project(outside), out});
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find("\"阀门\"变量地址超过范围"), std::string::npos) << r.Err;
    // The refusal has to come before the output is created; an empty or half-written workbook must
    // not be left behind.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// While it lives, files written by this process and its children may hold no
// byte; writing one fails with EFBIG instead of a signal.
class NoRoomForFiles {
public:
    NoRoomForFiles()
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit none = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again and the destructor's setrlimit would fail.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        // By default SIGXFSZ ends the process. An ignored signal stays ignored across exec,
        // whereas a handler would be reset, so this reaches the commands the test starts and lets
        // their writes return EFBIG.
        signal(SIGXFSZ, SIG_IGN);
    }
    ~NoRoomForFiles()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

// A write the system refuses is no usage error: exit 1, the system's reason, the
// project as it was.
TEST_F(ProjectCommands, FailedWritesExitWithOneAndSayWhy)
{
    const std::string file = Project(TwoVariables());
    const std::string before = FileBytes(file);
    // Declared outside the block so that the results outlive the limit. The project has to be
    // written before the limit begins, and the checks follow after it ends, when this process can
    // write files again.
    CliResult set, exported, table;
    {
        NoRoomForFiles limit;
        set = RunCli({"set", file, "DeviceID=x"});
        exported = RunCli({"export", file, Path("vars.xlsx")});
        table = RunCli({"export-table", file, Path("table.xlsx")});
    }
    EXPECT_EQ(set.Status, 1) << set.Err;
    EXPECT_NE(set.Err.find("写入文件"), std::string::npos) << set.Err;
    EXPECT_NE(set.Err.find(std::strerror(EFBIG)), std::string::npos) << set.Err;
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(exported.Status, 1) << exported.Err;
    EXPECT_NE(exported.Err.find("导出失败"), std::string::npos) << exported.Err;
    // The workbook library's own complaints, naming the temporary, stay out.
    EXPECT_EQ(table.Status, 1);
    // The whole of stderr is compared, so it may hold one line only, and the path in it must be
    // the one the user gave.
    EXPECT_EQ(table.Err, "dtuctl export-table: 导出失败：写入文件 " + Path("table.xlsx") + " 失败：" + std::strerror(EFBIG) + "\n");

    const std::string nowhere = Path("no/such/folder/");
    const std::vector<std::string> cases[] = {
        {"export", file, nowhere + "vars.xlsx"},
        {"download", file, "--port", "/dev/ttyNoSuchPort9", "--log", nowhere + "line.log"},
        {"download", file, "--port", "/dev/ttyNoSuchPort9", "--report", nowhere + "report.csv"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Status, 1) << args.back();
        EXPECT_NE(r.Err.find(std::strerror(ENOENT)), std::string::npos) << r.Err;
        // No mention of the serial port means that the log and report files are opened first, so a
        // wrong path is told before the device is touched.
        EXPECT_EQ(r.Err.find("串行口"), std::string::npos) << r.Err;  // refused before the port
    }
}

} // namespace
