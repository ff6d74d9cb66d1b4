// plc-read against plcsim (and a slave of another make) on pseudo-terminals, and
// the address notations of an imported table.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <chrono>
#include <csignal>
#include <thread>

#include "CliProcess.h"
#include "CliTest.h"
#include "SimProcess.h"

namespace {

using PlcRead = CliTest;

// The types' records: bit, unsigned/signed 16, unsigned/signed 32.
RecordBytes Var(const std::string& name, unsigned type, uint16_t addr, unsigned decimals = 0)
{
    // The type numbers count from 0 in the order given above: 0 is a bit, 1 and 2 are the 16-bit
    // types, 3 and 4 the 32-bit ones. Decimals shift the shown value, so 235 with 1 decimal reads
    // 23.5.
    return RecordBytes().Addr(addr).Type(type).Decimal(decimals).VarName(name);
}

// The base project of most tests here: station 1 and a register start address of 100, which is why
// their registers begin at 100. Callers add the variables.
ProjectBytes Station1()
{
    ProjectBytes p;
    p.Num(Offset::UartCode, 0x0810).Num(Offset::PLCAddr, 1).Num(Offset::PLCVar, 100);
    return p;
}

class PlcSim : public SimProcess {
public:
    // WithMap runs while the base class is still to be constructed, so it has to be static and may
    // not touch the object.
    PlcSim(const std::string& map, std::vector<std::string> args) : SimProcess(WithMap(map, args), "plcsim") {}

    static std::vector<std::string> WithMap(const std::string& map, std::vector<std::string> args)
    {
        // The map file comes after the options, so {"--silent"} becomes {"--silent", "map.csv"}.
        args.push_back(map);
        return args;
    }
};

void WriteText(const std::string& path, const std::string& text)
{
    // Binary mode writes the line ends as given. The temporary stream closes the file at the end
    // of the statement, so a simulator started next finds it complete.
    std::ofstream(path, std::ios::binary) << text;
}

size_t LineCount(const std::string& text)
{
    // Counts line ends, so a last line without one is not counted. std::count returns a signed
    // number, hence the cast for comparisons with size_t.
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A 4X32 row is one value over two registers: 104, 106 and 108 fill 104 to 109. Nothing is defined
// at 103, and no variable of TypesProject uses it, so the registers fall into two runs, 100 to 102
// and 104 to 112.
const char* const TypesMap =
    "地址类型,地址,值\n"
    "0X,20,1\n0X,21,0\n"
    "4X,100,235\n4X,101,-1234\n4X,102,65535\n"
    "4X32,104,70000\n4X32,106,-5\n4X32,108,4294967295\n"
    "4X,110,1000\n4X,111,3\n4X,112,-7\n";

// Must stay in step with TypesMap, which supplies the raw values, and with TypesOutput, which
// lists the rows in the order the variables are added here.
ProjectBytes TypesProject()
{
    ProjectBytes p = Station1();
    p.Add(Var("c1", 0, 20));
    p.Add(Var("c0", 0, 21));
    p.Add(Var("u16", 1, 100, 1));
    p.Add(Var("s16", 2, 101, 2));
    // The map holds 65535 at this address, which as a signed 16-bit value is -1.
    p.Add(Var("s16max", 2, 102));
    p.Add(Var("u32", 3, 104));
    p.Add(Var("s32", 4, 106));
    p.Add(Var("u32max", 3, 108));
    // The limits map 0..4000 onto 0..100, so the raw 1000 gives 1000 / 4000 * 100 = 25.
    p.Add(Var("float", 1, 110).Magnify(1).OutType(1).Limits("0", "4000", "0", "100"));
    // The decimal applies before the limits: raw 3 becomes 0.3, and 0..1 onto -5..5 gives -5 + 0.3
    // * 10 = -2. Scaling the raw 3 directly would give 25.
    p.Add(Var("int", 1, 111, 1).Magnify(1).OutType(0).Limits("0", "1", "-5", "5"));
    p.Add(Var("s16dec3", 2, 112, 3));
    return p;
}

// The columns are name, address, raw value, value after decimals and scaling, and status,
// separated by tabs.
const char* const TypesOutput =
    "c1\t0X(M)20\t1\t1\t正常\n"
    "c0\t0X(M)21\t0\t0\t正常\n"
    "u16\t4X(D)100\t235\t23.5\t正常\n"
    "s16\t4X(D)101\t-1234\t-12.34\t正常\n"
    "s16max\t4X(D)102\t-1\t-1\t正常\n"
    "u32\t4X(D)104\t70000\t70000\t正常\n"
    "s32\t4X(D)106\t-5\t-5\t正常\n"
    "u32max\t4X(D)108\t4294967295\t4294967295\t正常\n"
    "float\t4X(D)110\t1000\t25\t正常\n"
    "int\t4X(D)111\t3\t-2\t正常\n"
    "s16dec3\t4X(D)112\t-7\t-0.007\t正常\n";

TEST_F(PlcRead, EveryTypeWithDecimalsAndScalingInEitherWordOrder)
{
    const std::string project = Project(TypesProject());
    WriteText(Path("map.csv"), TypesMap);
    for (const char* order : {"high-first", "low-first"}) {
        // Simulator and reader get the same word order, so both rounds must print the same values.
        // Each round logs to its own file, where a line is the Modbus function, first address and
        // count: "03 104 9" asks for registers 104 to 112.
        PlcSim sim(Path("map.csv"), {"--word-order", order, "--log", Path(std::string(order) + ".log")});
        ASSERT_FALSE(sim.Path.empty());
        const CliResult r = RunCli({"plc-read", project, "--port", sim.Path, "--word-order", order});
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, TypesOutput) << order;
        // One request for the coils, one for the registers.
        EXPECT_EQ(FileBytes(Path(std::string(order) + ".log")), "01 20 2\n03 100 3\n03 104 9\n") << order;
    }
    // Words stored low first and read high first: the halves trade places.
    PlcSim sim(Path("map.csv"), {"--word-order", "low-first"});
    // Without --word-order the reader takes the high word first. 70000 is 0x00011170, stored here
    // as 0x1170 then 0x0001, and so it reads as 0x11700001, or 292552705.
    const CliResult r = RunCli({"plc-read", project, "--port", sim.Path});
    EXPECT_NE(r.Out.find("u32\t4X(D)104\t292552705\t"), std::string::npos) << r.Out;  // 0x1170'0001
}

TEST_F(PlcRead, AThousandVariablesTakeAFewRequests)
{
    ProjectBytes p = Station1();
    std::string map = "地址类型,地址,值\n";
    for (int a = 0; a < 128; ++a)
        map += "0X," + std::to_string(a) + "," + std::to_string(a % 2) + "\n";
    // Goes past 227 because a 32-bit variable at 227 also needs register 228.
    for (int a = 100; a < 230; ++a)
        map += "4X," + std::to_string(a) + "," + std::to_string(a) + "\n";
    // 3 and 128 have no common factor, so within 384 steps each kind of variable meets each of the
    // 128 offsets. That guarantees a 32-bit variable at 224 and at 227, the two addresses on which
    // the expected requests depend.
    for (int i = 0; i < 1000; ++i) {
        // Several variables of one address, as different views of it.
        if (i % 3 == 0)
            p.Add(Var("c" + std::to_string(i), 0, static_cast<uint16_t>(i % 128)));
        else
            p.Add(Var("r" + std::to_string(i), i % 3 == 1 ? 1 : 3, static_cast<uint16_t>(100 + i % 128)));
    }
    WriteText(Path("map.csv"), map);
    PlcSim sim(Path("map.csv"), {"--log", Path("requests.log")});
    const CliResult r = RunCli({"plc-read", Project(p), "--port", sim.Path});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // Variables that share an address still get a line each, even though the address is requested
    // once for all of them.
    EXPECT_EQ(LineCount(r.Out), 1000u);
    size_t ok = 0;
    // The search includes the tab and the line end, so it counts complete status cells. ++at steps
    // past the start of the last match; without it the same one would be found for ever.
    for (size_t at = 0; (at = r.Out.find("\t正常\n", at)) != std::string::npos; ++at)
        ++ok;
    EXPECT_EQ(ok, 1000u);
    // 128 coils at once; 129 registers (a 32-bit value at 227) need two requests,
    // and the 32-bit value at 224 is not cut in two: its register is read twice.
    EXPECT_EQ(FileBytes(Path("requests.log")), "01 0 128\n03 100 125\n03 224 5\n");
}

TEST_F(PlcRead, AnAddressOutsideTheMapFailsThatVariableAlone)
{
    ProjectBytes p = Station1();
    p.Add(Var("a", 1, 100));
    p.Add(Var("gap", 1, 101));
    p.Add(Var("b", 1, 102));
    // 101 is left out between two defined registers. The three variables are adjacent and go out
    // as one request, which the simulator refuses as a whole because of the gap.
    WriteText(Path("map.csv"), "4X,100,1\n4X,102,3\n");
    PlcSim sim(Path("map.csv"), {"--log", Path("requests.log")});
    const CliResult r = RunCli({"plc-read", Project(p), "--port", sim.Path});
    EXPECT_EQ(r.Status, 1);
    // The failed row keeps its place and its five columns; the raw and scaled cells are empty
    // instead of showing a 0 that could pass for a reading.
    EXPECT_EQ(r.Out, "a\t4X(D)100\t1\t1\t正常\n"
                     "gap\t4X(D)101\t\t\t02 非法数据地址\n"
                     "b\t4X(D)102\t3\t3\t正常\n");
    EXPECT_EQ(r.Err, "dtuctl plc-read: 1 个变量读取失败（共 3 个）\n");
    // The refused run, then each of its variables on its own.
    EXPECT_EQ(FileBytes(Path("requests.log")), "03 100 3\n03 100 1\n03 101 1\n03 102 1\n");
    // The status column is output for other programs too: the same in English.
    const CliResult english = RunCli({"--lang", "en", "plc-read", Path("p.cloud2"), "--port", sim.Path});
    EXPECT_EQ(english.Status, 1);
    EXPECT_EQ(english.Out, r.Out);
    EXPECT_EQ(english.Err, "dtuctl plc-read: 1 of 3 variables could not be read\n");
}

TEST_F(PlcRead, NoAnswerAndBadChecksumAreTriedTwice)
{
    ProjectBytes p = Station1();
    p.Add(Var("c", 0, 5));
    p.Add(Var("r", 1, 100));
    // The coil and the register need different Modbus functions, so they cannot share a request
    // and each shows its own repeat.
    const std::string project = Project(p);
    WriteText(Path("map.csv"), "0X,5,1\n4X,100,1\n");
    const struct {
        const char* fault;
        const char* status;
    } cases[] = {{"--silent", "无应答"}, {"--bad-crc", "校验错误"}};
    for (const auto& c : cases) {
        // c.fault + 2 skips the two dashes: "--silent" logs to silent.log.
        const std::string log = Path(std::string(c.fault + 2) + ".log");
        PlcSim sim(Path("map.csv"), {c.fault, "--log", log});
        // The short timeout keeps the silent case quick: two requests, tried twice, at 100 ms
        // each.
        const CliResult r = RunCli({"plc-read", project, "--port", sim.Path, "--timeout", "100"});
        EXPECT_EQ(r.Status, 1) << c.fault;
        EXPECT_EQ(r.Out, std::string("c\t0X(M)5\t\t\t") + c.status + "\nr\t4X(D)100\t\t\t" + c.status + "\n");
        // Each request appears twice in a row before the next one starts, so the repeat belongs to
        // the request and not to the whole read.
        EXPECT_EQ(FileBytes(log), "01 5 1\n01 5 1\n03 100 1\n03 100 1\n") << c.fault;
    }
}

// A slave that repeats its answers, answers late or adds stray bytes, asked three
// requests of one length: no value shown as good is another request's, and a
// repeated answer costs nothing.
TEST_F(PlcRead, RepeatedLateOrTrailingAnswersAreNeverTakenForTheNextRequest)
{
    ProjectBytes p = Station1();
    std::string map = "地址类型,地址,值\n";
    std::string expected;
    // The three bases are too far apart to be joined, which gives three requests for two registers
    // each. Their answers have the same length, so a stale answer cannot be recognised by its
    // size.
    for (const int base : {100, 200, 300})
        for (const int offset : {0, 1}) {
            const int addr = base + offset;
            const std::string name = std::string(1, static_cast<char>('a' + base / 100 - 1)) + std::to_string(addr);
            p.Add(Var(name, 1, static_cast<uint16_t>(addr)));
            // The value is made from the address, 1007 at 100 and 3017 at 301, so an answer
            // credited to the wrong request shows up as a wrong number.
            map += "4X," + std::to_string(addr) + "," + std::to_string(addr * 10 + 7) + "\n";
            expected += name + "\t4X(D)" + std::to_string(addr) + "\t" + std::to_string(addr * 10 + 7) + "\t"
                + std::to_string(addr * 10 + 7) + "\t正常\n";
        }
    WriteText(Path("map.csv"), map);
    const std::string project = Project(p);
    const std::vector<std::vector<std::string>> modes = {
        {"--repeat-answers"},
        {"--repeat-answers", "--repeat-gap", "80"},
        {"--trailing"},
        {"--late", "700"},  // the wait is 500 ms, then one repeat
    };
    // With --late the first try times out at 500 ms and its answer arrives at 700 ms, during the
    // repeat. The repeat's own answer then comes later still, when the next request may be
    // waiting. All four modes must end with every value right and status 0.
    for (const std::vector<std::string>& mode : modes) {
        PlcSim sim(Path("map.csv"), mode);
        ASSERT_FALSE(sim.Path.empty());
        const CliResult r = RunCli({"plc-read", project, "--port", sim.Path});
        EXPECT_EQ(r.Status, 0) << mode[0] << r.Err;
        EXPECT_EQ(r.Out, expected) << mode[0] << (mode.size() > 1 ? mode[1] + mode[2] : "");
    }
}

// Ctrl+C: the rows read so far, and a last line that says the read was stopped.
TEST_F(PlcRead, InterruptShowsTheRowsReadSoFar)
{
    ProjectBytes p = Station1();
    std::string map = "地址类型,地址,值\n";
    for (int i = 0; i < 40; ++i) {
        // Apart, so that every variable is a request of its own.
        p.Add(Var("v" + std::to_string(i), 1, static_cast<uint16_t>(100 + 2 * i)));
        map += "4X," + std::to_string(100 + 2 * i) + ",5\n";
    }
    WriteText(Path("map.csv"), map);
    // 40 requests at 100 ms each take at least 4 s, so a signal after 1.5 s falls well inside the
    // read, with rows behind it and rows still to come.
    PlcSim sim(Path("map.csv"), {"--delay", "100"});
    // Started as a process object and not through RunCli, because the test has to send the signal
    // while the command is still running.
    CliProcess read({"plc-read", Project(p), "--port", sim.Path});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    read.Signal(SIGINT);
    const CliResult r = read.Wait();
    // 130 is 128 plus the number of SIGINT, 2, as shells report an interrupted command.
    EXPECT_EQ(r.Status, 130) << r.Err;
    const size_t rows = LineCount(r.Out);
    EXPECT_GT(rows, 0u) << r.Err;
    EXPECT_LT(rows, 40u);
    EXPECT_TRUE(r.Out.starts_with("v0\t4X(D)100\t5\t5\t正常\n")) << r.Out;
    // The count in the message is compared with the rows actually printed, since how many were
    // read depends on timing.
    EXPECT_EQ(r.Err, "dtuctl plc-read: 已停止：读取了 " + std::to_string(rows) + " 个变量（共 40 个）\n");
}

TEST_F(PlcRead, TheStationIsTheProjectsUnlessGiven)
{
    ProjectBytes p = Station1();
    p.Add(Var("r", 1, 100));
    const std::string project = Project(p);
    WriteText(Path("map.csv"), "4X,100,9\n");
    // The simulator answers as station 5 while the project says 1, so the first read gets no
    // answer, and the second succeeds through --station alone.
    PlcSim sim(Path("map.csv"), {"--station", "5"});
    const CliResult other = RunCli({"plc-read", project, "--port", sim.Path, "--timeout", "50"});
    EXPECT_EQ(other.Status, 1);
    EXPECT_EQ(other.Out, "r\t4X(D)100\t\t\t无应答\n");
    const CliResult given = RunCli({"plc-read", project, "--port", sim.Path, "--station", "5"});
    EXPECT_EQ(given.Status, 0) << given.Err;
    EXPECT_EQ(given.Out, "r\t4X(D)100\t9\t9\t正常\n");
}

TEST_F(PlcRead, BadInputIsRefusedBeforeThePortIsOpened)
{
    // The station is left unset here and reads as 0, the broadcast address, to which no slave
    // replies.
    ProjectBytes noStation;
    noStation.Add(Var("a", 1, 0));
    const std::string project = Project(Station1().Add(Var("a", 1, 100)));
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"plc-read", project, "--port", "/dev/null", "--word-order", "middle"},
         "dtuctl plc-read: --word-order 的值“middle”不正确，应为 high-first 或 low-first\n"},
        {{"plc-read", project, "--port", "/dev/null", "--station", "248"},
         "dtuctl plc-read: --station 的值“248”不正确，应为 1 到 247 的整数\n"},
        {{"plc-read", Project(noStation, "zero.cloud2"), "--port", "/dev/null"},
         "dtuctl plc-read: 项目的 PLC 站号 0 不在 1~247 之内（0 是广播，无法读取），请用 --station 指定\n"},
        {{"plc-read", project}, "dtuctl plc-read: 需要用 --port 指定串口\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.Status, 2) << c.err;
        EXPECT_EQ(r.Err, c.err);
        EXPECT_EQ(r.Out, "");
    }
}

// A slave this project did not write: pymodbus's, where Debian has it.
TEST_F(PlcRead, AgainstAnotherMakesSlave)
{
    const std::string script = std::string(DTU_SOURCE_DIR) + "/tests/cli/pymodbus_slave.py";
    // system returns non-zero when the interpreter or one of the modules is absent; the test is
    // then skipped and not failed.
    if (std::system("/usr/bin/python3 -c 'import pymodbus.server, serial_asyncio' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-pymodbus (with python3-serial-asyncio) is not installed";
    ProjectBytes p = Station1();
    p.Add(Var("c1", 0, 20));
    p.Add(Var("c0", 0, 21));
    p.Add(Var("u16", 1, 100, 1));
    p.Add(Var("s16", 2, 101, 2));
    p.Add(Var("u32", 3, 102));
    p.Add(Var("s32", 4, 104));
    p.Add(Var("float", 1, 106).Magnify(1).OutType(1).Limits("0", "4000", "0", "100"));
    // Not defined in the slave, so this variable has to fail by itself and accounts for the exit
    // status 1 below.
    p.Add(Var("missing", 1, 120));
    const std::string project = Project(p);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = StartChild({"/usr/bin/python3", script}, out[1], -1, {out[0], out[1]});
    // The parent gives up its copy of the write end. While it stayed open, the read below would
    // see no end of file if the script died early, and the test would wait out the timeout.
    close(out[1]);
    std::string path;
    char c;
    pollfd pf{out[0], POLLIN, 0};
    // Reads the slave's port path one byte at a time up to the line end. It also stops at end of
    // file, or when no byte arrives for 10 s, so a script that fails to start cannot hang the
    // test.
    while (poll(&pf, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
        path += c;
    ASSERT_FALSE(path.empty());
    const CliResult r = RunCli({"plc-read", project, "--port", path});
    // The slave does not end by itself, so it is killed and then reaped with waitpid, which keeps
    // a zombie from being left behind.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "c1\t0X(M)20\t1\t1\t正常\n"
                     "c0\t0X(M)21\t0\t0\t正常\n"
                     "u16\t4X(D)100\t235\t23.5\t正常\n"
                     "s16\t4X(D)101\t-1234\t-12.34\t正常\n"
                     "u32\t4X(D)102\t70000\t70000\t正常\n"
                     "s32\t4X(D)104\t-5\t-5\t正常\n"
                     "float\t4X(D)106\t1000\t25\t正常\n"
                     "missing\t4X(D)120\t\t\t02 非法数据地址\n");
}

using Notations = CliTest;

TEST_F(Notations, ImportedAddressesInEveryNotationBecomeTheListsOwn)
{
    // The first six rows all mean register 100 and the last six coil 20. The classic forms count
    // from one, so 40101 is 100 and 00021 is 20; %MW100, %M20 and plain numbers count from zero.
    // In 0x0021 the prefix names the area: read as hexadecimal it would be 33.
    WriteText(Path("t.csv"), "变量地址,本地数据类型,变量名称\n"
                             "40101,无符号16位,a\n"
                             "%MW100,无符号16位,b\n"
                             "400101,有符号16位,c\n"
                             "4x0101,无符号16位,d\n"
                             "4X(D)100,无符号16位,e\n"
                             "100,无符号16位,f\n"
                             "00021,位变量,g\n"
                             "000021,位变量,h\n"
                             "0x0021,位变量,i\n"
                             "%M20,位变量,j\n"
                             "%MX20,位变量,k\n"
                             "20,位变量,l\n");
    const std::string project = Path("p.cloud2");
    const CliResult in = RunCli({"import-table", project, Path("t.csv")});
    ASSERT_EQ(in.Status, 0) << in.Err;
    // The records start after the 212 bytes of the project's head and take 128 bytes each.
    const std::string records = FileBytes(project).substr(212);
    // An ASSERT, because the loop below indexes into the records and would run past the end of a
    // shorter file.
    ASSERT_EQ(records.size(), 12u * 128);
    for (size_t i = 0; i < 12; ++i) {
        // The address is the record's first two bytes, low byte first: 100 is 64 00 in
        // hexadecimal. The casts keep a byte above 127 from being extended with its sign.
        const unsigned addr = static_cast<uint8_t>(records[i * 128]) | static_cast<uint8_t>(records[i * 128 + 1]) << 8;
        EXPECT_EQ(addr, i < 6 ? 100u : 20u) << "row " << i + 2;
    }
}

TEST_F(Notations, AnAreaThatIsNotTheTypesIsRefused)
{
    // Rows 2 to 4 give registers a bit type and rows 5 to 8 give coils a register type. In row 9
    // the areas agree, but 40001 is the first register, so 40000 falls just below the range. Row
    // 10 is not a number at all.
    WriteText(Path("t.csv"), "变量地址,本地数据类型,变量名称\n"
                             "40101,位变量,a\n"
                             "%MW100,位变量,b\n"
                             "4x0101,位变量,c\n"
                             "00021,无符号16位,d\n"
                             "%M20,无符号16位,e\n"
                             "%MX20,有符号16位,f\n"
                             "0x0021,无符号16位,g\n"
                             "40000,无符号16位,h\n"
                             "%MW1a,无符号16位,i\n");
    const CliResult r = RunCli({"import-table", Path("p.cloud2"), Path("t.csv")});
    EXPECT_EQ(r.Status, 2);
    const std::string mismatch = "与本地数据类型不符（0X 为位变量，4X 为寄存器）\n";
    // Each bad row is reported, in table order, instead of the import stopping at the first one.
    EXPECT_EQ(r.Err, "2\t变量地址\t40101 " + mismatch + "3\t变量地址\t%MW100 " + mismatch + "4\t变量地址\t4x0101 "
                         + mismatch + "5\t变量地址\t00021 " + mismatch + "6\t变量地址\t%M20 " + mismatch
                         + "7\t变量地址\t%MX20 " + mismatch + "8\t变量地址\t0x0021 " + mismatch
                         + "9\t变量地址\t40000 不在 0~127 之内\n"
                           "10\t变量地址\t“%MW1a”不是整数地址\n"
                           "dtuctl import-table: 变量表有错误，项目文件没有改动\n");
    // The project did not exist before, and a refused import must not leave a new, empty one
    // behind.
    EXPECT_FALSE(std::filesystem::exists(Path("p.cloud2")));
}

} // namespace
