// The port commands against dtusim on a pseudo-terminal, checked against what the
// simulated device logged.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <thread>

#include "CliTest.h"
#include "FileSizeLimit.h"
#include "SimProcess.h"

namespace {

using Lines = std::vector<std::string>;

class DeviceCommands : public CliTest {
protected:
    // A simulator logging every command line it receives; its port path.
    std::string StartSim(std::vector<std::string> options = {}, const std::string& log = "sim.log")
    {
        options.insert(options.end(), {"--log", Path(log)});
        sims_.push_back(std::make_unique<SimProcess>(std::move(options)));
        EXPECT_FALSE(sims_.back()->Path.empty()) << "dtusim did not start";
        return sims_.back()->Path;
    }

    Lines Logged(const std::string& log = "sim.log") const
    {
        Lines lines;
        const std::string text = FileBytes(Path(log));
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

private:
    std::vector<std::unique_ptr<SimProcess>> sims_;
};

const std::string DeviceId = GbkBytes::Shebei + "01";

// The download of TwoVariables() as the device receives it (line ends stripped).
Lines DownloadLines(const std::string& id, const std::string& key)
{
    return {
        "AT+CLRVAR?",
        "AT+DSCADDR@iot.example.com,1883," + id + "," + key + ",20",
        "AT+DTUID@" + id,
        "AT+UARTCFG@115200,8,2,2,120,0,2",
        "AT+HEARTIME@6",
        "AT+PLCFG@100,1",
        "AT+SETBADDR@0,0",
        "AT+SETVAR@6,D5,1",
        "AT+SETBVAR@4,M3,0",
    };
}

TEST_F(DeviceCommands, DownloadEntersSendsEveryCommandAndReboots)
{
    const std::string port = StartSim();
    const CliResult r = RunCli({"download", Project(TwoVariables()), "--port", port, "--enter", "--reboot"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "成功进入配置模式！\n下载成功！\nOK\r\n");

    Lines expected = {"+++++"};
    const Lines download = DownloadLines(DeviceId, "k3y");
    expected.insert(expected.end(), download.begin(), download.end());
    expected.push_back("AT+REBOOT");
    EXPECT_EQ(Logged(), expected);

    // stderr is no terminal here: one line per accepted command, the key masked.
    EXPECT_EQ(r.Err, "[1/9] AT+CLRVAR?\n"
                     "[2/9] AT+DSCADDR@iot.example.com,1883,设备01,***,20\n"
                     "[3/9] AT+DTUID@设备01\n"
                     "[4/9] AT+UARTCFG@115200,8,2,2,120,0,2\n"
                     "[5/9] AT+HEARTIME@6\n"
                     "[6/9] AT+PLCFG@100,1\n"
                     "[7/9] AT+SETBADDR@0,0\n"
                     "[8/9] AT+SETVAR@6,D5,1\n"
                     "[9/9] AT+SETBVAR@4,M3,0\n");
}

TEST_F(DeviceCommands, RefusedCommandEndsTheDownloadAndIsNamed)
{
    const std::string port = StartSim({"--refuse", "AT+DSCADDR"});
    const CliResult r = RunCli({"download", Project(TwoVariables()), "--port", port});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "下载失败！\n第 2 条命令未被设备接受：AT+DSCADDR@iot.example.com,1883,设备01,***,20\n"
                     "原因：设备拒绝（返回 ERROR）\n");
    EXPECT_EQ(r.Err, "[1/9] AT+CLRVAR?\n");
    const Lines sent = DownloadLines(DeviceId, "k3y");
    EXPECT_EQ(Logged(), (Lines{sent[0], sent[1], sent[1], sent[1]}));  // three attempts, nothing after
}

// A variable's refused command names the variable beside it, as the list shows it.
TEST_F(DeviceCommands, RefusedVariableCommandNamesTheVariable)
{
    ProjectBytes p = TwoVariables();
    p.Records[1].PartName("");
    const std::string port = StartSim({"--refuse", "AT+SETBVAR"});
    const CliResult r = RunCli({"download", Project(p), "--port", port});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "下载失败！\n第 9 条命令未被设备接受：AT+SETBVAR@4,,0\n"
                     "原因：设备拒绝（返回 ERROR）；第 2 行变量“阀门”，对接名称为空\n");
}

// The check's warnings come before the download, which goes on; --strict sends
// nothing.
TEST_F(DeviceCommands, DownloadTellsWarningsAndStrictRefusesThem)
{
    ProjectBytes p = TwoVariables();
    p.Records[1].PartName("D5");
    const std::string file = Project(p);
    const std::string warning = "dtuctl download: 警告：第 2 行变量“阀门”的对接名称："
                                "对接名称“D5”与第 1 行变量“温度”的相同，云平台无法区分这两个变量\n";
    const std::string port = StartSim();
    const CliResult r = RunCli({"download", file, "--port", port});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(r.Err.starts_with(warning + "[1/9] AT+CLRVAR?\n")) << r.Err;
    EXPECT_EQ(Logged().size(), 9u);

    const std::string strictPort = StartSim({}, "strict.log");
    const CliResult strict = RunCli({"download", file, "--port", strictPort, "--strict", "--report", Path("r.csv")});
    EXPECT_EQ(strict.Status, 2);
    EXPECT_EQ(strict.Out, "");
    EXPECT_EQ(strict.Err, warning + "dtuctl download: 项目有警告，--strict 时不下载\n");
    EXPECT_NE(FileBytes(Path("r.csv")).find("项目有警告，--strict 时不下载"), std::string::npos);
    ASSERT_EQ(RunCli({"enter", "--port", strictPort}).Status, 0);
    EXPECT_EQ(Logged("strict.log"), Lines{"+++++"});
}

// Refused before the port is opened: exit 2 and not a byte on the line. A later
// command's line comes first in the log, so nothing was waiting before it.
TEST_F(DeviceCommands, RefusalsBeforeTheDownloadSendNothing)
{
    ProjectBytes commaInPart = TwoVariables();
    commaInPart.Records[1].PartName("M,3");
    const Refusal cases[] = {
        {"comma in --set DeviceID", TwoVariables(), {"--set", "DeviceID=A,B"}, "设备ID中含有逗号"},
        {"comma in a part name", commaInPart, {}, "变量“阀门”的对接名称"},
        {"address outside the window", TwoVariables(), {"--set", "PLCBVar=9"}, "\"阀门\"变量地址超过范围"},
    };
    for (const Refusal& c : cases) {
        const std::string log = std::string(c.Label) + ".log";
        const std::string port = StartSim({}, log);
        std::vector<std::string> args = {"download", Project(c.File), "--port", port, "--enter"};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Status, 2) << c.Label;
        EXPECT_EQ(r.Out, "") << c.Label;
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << c.Label << ": " << r.Err;
        ASSERT_EQ(RunCli({"enter", "--port", port}).Status, 0) << c.Label;
        EXPECT_EQ(Logged(log), Lines{"+++++"}) << c.Label;
    }
}

// The fast download against devices that answer at once, late, in pieces, with an
// echo, or refuse: each command is still sent until accepted, and nothing follows a refusal.
TEST_F(DeviceCommands, FastDownloadHoldsTheExchangeRules)
{
    const Lines all = DownloadLines(DeviceId, "k3y");
    struct Case {
        const char* Label;
        std::vector<std::string> Sim;
        std::vector<std::string> Extra;
        int Status;
        Lines Sent;
    } cases[] = {
        {"delay_0", {"--delay", "0"}, {}, 0, all},
        {"delay_50", {"--delay", "50"}, {}, 0, all},
        {"split", {"--chunk", "1", "--chunk-gap", "5"}, {}, 0, all},
        {"echo", {"--echo"}, {}, 0, all},
        {"gap", {}, {"--gap", "20"}, 0, all},
        {"refusal", {"--refuse", "AT+DTUID@"}, {}, 1, {all[0], all[1], all[2], all[2], all[2]}},
    };
    for (const Case& c : cases) {
        const std::string log = std::string(c.Label) + ".log";
        const std::string port = StartSim(c.Sim, log);
        std::vector<std::string> args = {"download", Project(TwoVariables()), "--port", port, "--fast"};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Status, c.Status) << c.Label << ": " << r.Out << r.Err;
        EXPECT_EQ(Logged(log), c.Sent) << c.Label;
    }
}

TEST_F(DeviceCommands, GapNeedsFastAndMilliseconds)
{
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"--gap", "5"},
                                                  std::vector<std::string>{"--fast", "--gap", "abc"},
                                                  std::vector<std::string>{"--fast", "--gap", "-1"},
                                                  std::vector<std::string>{"--fast", "--gap", "60001"}}) {
        std::vector<std::string> args = {"download", Project(TwoVariables()), "--port", "/dev/null"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Status, 2) << extra.back();
        EXPECT_NE(r.Err.find("--gap"), std::string::npos) << r.Err;
    }
}

// One project file, a DeviceID and DeviceKey per device, two ports at once.
TEST_F(DeviceCommands, EachDeviceGetsItsOwnIdFromOneFile)
{
    const std::string file = Project(TwoVariables());
    const std::string before = FileBytes(file);
    const std::string portA = StartSim({}, "a.log");
    const std::string portB = StartSim({}, "b.log");
    CliProcess a({"download", file, "--port", portA, "--set", "DeviceID=DTU-A", "--set", "DeviceKey=key-a"});
    CliProcess b({"download", file, "--port", portB, "--set", "DeviceID=DTU-B", "--set", "DeviceKey=key-b"});
    const CliResult ra = a.Wait();
    const CliResult rb = b.Wait();
    EXPECT_EQ(ra.Status, 0) << ra.Err;
    EXPECT_EQ(rb.Status, 0) << rb.Err;
    EXPECT_EQ(Logged("a.log"), DownloadLines("DTU-A", "key-a"));
    EXPECT_EQ(Logged("b.log"), DownloadLines("DTU-B", "key-b"));
    EXPECT_EQ(ra.Err.find("key-a"), std::string::npos) << ra.Err;
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(DeviceCommands, ServiceCommandsShowTheirResults)
{
    const std::string port = StartSim();
    struct Case {
        const char* Command;
        std::string Out;
    } cases[] = {
        {"enter", "成功进入配置模式！\n"},
        {"info", "型号：4G DTU 云网关\r\n固件版本：V1.1.0\r\n设备IMEI：861234567890123\r\n中国移动\r\nOK\r\n"},
        {"signal", "+CSQ: 24,99\r\nOK\r\n"},
        {"reboot", "OK\r\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli({c.Command, "--port", port, "--params", "115200,E,8,1"});
        EXPECT_EQ(r.Status, 0) << c.Command << ": " << r.Err;
        EXPECT_EQ(r.Out, c.Out) << c.Command;
    }
    EXPECT_EQ(Logged(), (Lines{"+++++", "AT+MINFO", "AT+CSQ?", "AT+REBOOT"}));
}

TEST_F(DeviceCommands, UnansweredCommandsFail)
{
    // The device goes away at the first command, so no attempt is answered.
    const CliResult enter = RunCli({"enter", "--port", StartSim({"--vanish-after", "1"}, "enter.log")});
    EXPECT_EQ(enter.Status, 1);
    EXPECT_EQ(enter.Out, "进入配置模式失败！可能设备已经进入配置模式，或重启设备再试！\n");

    const CliResult info = RunCli({"info", "--port", StartSim({"--silent"}, "info.log")});
    EXPECT_EQ(info.Status, 1);
    EXPECT_EQ(info.Out, "");
    EXPECT_NE(info.Err, "");

    const CliResult download =
        RunCli({"download", Project(TwoVariables()), "--port", StartSim({"--vanish-after", "1"}, "dl.log"), "--enter"});
    EXPECT_EQ(download.Status, 1);
    EXPECT_EQ(download.Out, "进入配置模式失败！可能设备已经进入配置模式，或重启设备再试！\n");
    EXPECT_EQ(Logged("dl.log"), Lines{"+++++"});

    // A port that goes away in the middle is named as the window names it.
    const std::string gone = StartSim({"--vanish-after", "2"}, "gone.log");
    const CliResult lost = RunCli({"download", Project(TwoVariables()), "--port", gone});
    EXPECT_EQ(lost.Status, 1);
    EXPECT_NE(lost.Out.find("原因：串口已断开：" + gone + "\n"), std::string::npos) << lost.Out;
}

TEST_F(DeviceCommands, PortThatCannotBeOpenedIsReported)
{
    const std::string file = Project(TwoVariables());
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"info", "--port", "/dev/ttyNoSuchPort9"},
             {"download", file, "--port", "/dev/ttyNoSuchPort9"},
         }) {
        const CliResult r = RunCli(line);
        EXPECT_EQ(r.Status, 1) << line[0];
        EXPECT_EQ(r.Out, "") << line[0];
        EXPECT_NE(r.Err.find("串行口:“/dev/ttyNoSuchPort9”- 不能打开串行口"), std::string::npos) << r.Err;
    }
}

// A port held by another run is refused under any of its names, before anything
// is sent; here the test holds the terminal as another dtuctl would.
TEST_F(DeviceCommands, PortHeldUnderAnotherNameIsRefused)
{
    const std::string link = Path("dtu");
    const std::string real = StartSim({"--link", link});
    const int held = ::open(real.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const std::string file = Project(TwoVariables());
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"info", "--port", link},
             {"download", file, "--port", link, "--enter"},
         }) {
        const CliResult r = RunCli(line);
        EXPECT_EQ(r.Status, 1) << line[0];
        EXPECT_EQ(r.Out, "") << line[0];
        EXPECT_NE(r.Err.find("串行口:“" + link + "”- 不能打开串行口(拒绝访问，或端口已被占用)"), std::string::npos)
            << r.Err;
    }
    EXPECT_EQ(FileBytes(Path("sim.log")), "");
    ::close(held);
    EXPECT_EQ(RunCli({"info", "--port", link}).Status, 0);
}

// The sendings and the replies of a --log file, each line checked for its form.
struct LogText {
    Lines Sent;
    std::string Received;  // every received piece, joined
};

LogText ReadLog(const std::string& text)
{
    static const std::regex line("(\\d\\d:\\d\\d:\\d\\d\\.\\d{3})  (发送|接收)  (.*)");
    LogText log;
    std::string last;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const std::string l = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        std::smatch m;
        EXPECT_TRUE(std::regex_match(l, m, line)) << l;
        EXPECT_GE(m[1].str(), last) << "times out of order";
        last = m[1].str();
        if (m[2] == "发送")
            log.Sent.push_back(m[3]);
        else
            log.Received += m[3];
    }
    return log;
}

// A command as a log line shows it: the line end written out.
std::string Shown(const std::string& command, const char* end = "\\r\\n")
{
    return command + end;
}

TEST_F(DeviceCommands, LogHoldsEverySendingAndReplyWithTheKeyMasked)
{
    const std::string port = StartSim({"--echo"});
    const std::string file = Project(TwoVariables());
    const Lines commands = DownloadLines("设备01", "***");
    for (const bool secrets : {false, true}) {
        const std::string log = secrets ? "secrets.log" : "masked.log";
        std::vector<std::string> args = {"download", file, "--port", port, "--enter", "--log", Path(log)};
        if (secrets)
            args.push_back("--show-secrets");
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.Status, 0) << r.Err;

        const std::string text = FileBytes(Path(log));
        const LogText got = ReadLog(text);
        Lines sent = {"+++++\\n"};
        std::string received = "+++++\\n4G DTU Enter Config Mode OK\\r\\n";
        for (std::string c : DownloadLines("设备01", secrets ? "k3y" : "***")) {
            sent.push_back(Shown(c));
            received += Shown(c) + "OK\\r\\n";  // the echo, then the answer
        }
        EXPECT_EQ(got.Sent, sent);
        EXPECT_EQ(got.Received, received);
        EXPECT_EQ(text.find("k3y") == std::string::npos, !secrets);
    }
    // The device received the key whatever the log showed.
    EXPECT_EQ(Logged()[2], DownloadLines(DeviceId, "k3y")[1]);

    // A query appends to the same file.
    ASSERT_EQ(RunCli({"info", "--port", port, "--log", Path("masked.log")}).Status, 0);
    const LogText after = ReadLog(FileBytes(Path("masked.log")));
    EXPECT_EQ(after.Sent.back(), "AT+MINFO\\r\\n");
    EXPECT_NE(after.Received.find("\\r\\n中国移动\\r\\nOK\\r\\n"), std::string::npos);
}

// The cells of a CSV line (quoted cells with doubled quotes); the line has its CR LF.
Lines CsvCells(const std::string& line)
{
    Lines cells(1);
    bool quoted = false;
    EXPECT_TRUE(line.ends_with("\r\n")) << line;
    for (size_t i = 0; i + 2 < line.size() + (line.ends_with("\r\n") ? 0 : 2); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            cells.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// The report's rows, after checking the byte order mark and the header.
std::vector<Lines> ReportRows(const std::string& text)
{
    std::vector<Lines> rows;
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
    size_t start = 3;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a row without its line end: " << text.substr(start);
            break;
        }
        rows.push_back(CsvCells(text.substr(start, end + 2 - start)));
        start = end + 2;
    }
    EXPECT_FALSE(rows.empty());
    if (!rows.empty()) {
        EXPECT_EQ(rows[0], (Lines{"时间", "串口", "DeviceID", "结果", "失败命令序号", "失败命令", "用时(秒)", "设备信息",
                                  "原因", "IMEI"}));
        rows.erase(rows.begin());
    }
    return rows;
}

// One row per run, appended; the time with its offset, the seconds a number.
TEST_F(DeviceCommands, ReportGetsARowPerRunWithItsResult)
{
    const std::string file = Project(TwoVariables());
    const std::string report = Path("report.csv");
    const std::string good = StartSim({}, "good.log");
    const std::string refusing = StartSim({"--refuse", "AT+DSCADDR"}, "refusing.log");
    const CliResult ok = RunCli({"download", file, "--port", good, "--report", report, "--info"});
    EXPECT_EQ(ok.Status, 0) << ok.Err;
    const CliResult refused =
        RunCli({"download", file, "--port", refusing, "--report", report, "--set", "DeviceID=DTU-7", "--show-secrets"});
    EXPECT_EQ(refused.Status, 1);
    const CliResult absent = RunCli({"download", file, "--port", "/dev/ttyNoSuchPort9", "--report", report});
    EXPECT_EQ(absent.Status, 1);

    const std::vector<Lines> rows = ReportRows(FileBytes(report));
    ASSERT_EQ(rows.size(), 3u);
    static const std::regex time("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d");
    static const std::regex seconds("\\d+\\.\\d");
    for (const Lines& row : rows) {
        ASSERT_EQ(row.size(), 10u);
        EXPECT_TRUE(std::regex_match(row[0], time)) << row[0];
        EXPECT_TRUE(std::regex_match(row[6], seconds)) << row[6];
    }
    EXPECT_EQ(Lines(rows[0].begin() + 1, rows[0].begin() + 6), (Lines{good, "设备01", "成功", "", ""}));
    EXPECT_EQ(rows[0][7], "型号：4G DTU 云网关\\r\\n固件版本：V1.1.0\\r\\n设备IMEI：861234567890123\\r\\n中国移动\\r\\nOK\\r\\n");
    EXPECT_EQ(rows[0][8], "");
    EXPECT_EQ(rows[0][9], "861234567890123");
    // The key stays masked in the report even when the output shows it.
    EXPECT_EQ(Lines(rows[1].begin() + 1, rows[1].end()),
              (Lines{refusing, "DTU-7", "失败", "2", "AT+DSCADDR@iot.example.com,1883,DTU-7,***,20", rows[1][6], "",
                     "设备拒绝（返回 ERROR）", ""}));
    EXPECT_EQ(Lines(rows[2].begin() + 1, rows[2].begin() + 6), (Lines{"/dev/ttyNoSuchPort9", "设备01", "失败", "", ""}));
    EXPECT_NE(rows[2][8].find("/dev/ttyNoSuchPort9"), std::string::npos) << rows[2][8];
    EXPECT_EQ(Logged("good.log").back(), "AT+MINFO");
}

// Two production stations writing one report: both rows whole, one header.
TEST_F(DeviceCommands, ParallelRunsShareOneReport)
{
    const std::string file = Project(TwoVariables());
    const std::string report = Path("line.csv");
    const std::string portA = StartSim({}, "a.log");
    const std::string portB = StartSim({}, "b.log");
    CliProcess a({"download", file, "--port", portA, "--set", "DeviceID=DTU-A", "--report", report, "--info"});
    CliProcess b({"download", file, "--port", portB, "--set", "DeviceID=DTU-B", "--report", report, "--info"});
    EXPECT_EQ(a.Wait().Status, 0);
    EXPECT_EQ(b.Wait().Status, 0);
    std::vector<Lines> rows = ReportRows(FileBytes(report));
    ASSERT_EQ(rows.size(), 2u);
    std::sort(rows.begin(), rows.end(), [](const Lines& x, const Lines& y) { return x[2] < y[2]; });
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(rows[i].size(), 10u);
        EXPECT_EQ(rows[i][1], i == 0 ? portA : portB);
        EXPECT_EQ(rows[i][2], i == 0 ? "DTU-A" : "DTU-B");
        EXPECT_EQ(rows[i][3], "成功");
        EXPECT_NE(rows[i][7].find("中国移动"), std::string::npos);
    }
}

// SIGTERM during a download: the command in flight is answered and taken, no
// further one is sent, and the row is still written.
TEST_F(DeviceCommands, StoppedDownloadIsReported)
{
    const std::string port = StartSim({"--delay", "600"});
    const std::string report = Path("stop.csv");
    CliProcess run({"download", Project(TwoVariables()), "--port", port, "--report", report, "--log", Path("stop.log")});
    for (int i = 0; i < 500 && Logged().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    run.Signal(SIGTERM);
    const CliResult r = run.Wait();
    EXPECT_EQ(r.Status, 128 + SIGTERM);
    EXPECT_EQ(r.Out, "已停止\n");
    EXPECT_EQ(r.Err, "[1/9] AT+CLRVAR?\n");
    const std::vector<Lines> rows = ReportRows(FileBytes(report));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][3], "已停止");
    EXPECT_EQ(Logged(), Lines{"AT+CLRVAR?"});
    EXPECT_EQ(ReadLog(FileBytes(Path("stop.log"))).Received, "OK\\r\\n");
}

// A refused run still names the device in the record: its row says 失败 with the
// refusal, its log ends with it, and nothing reached the device.
TEST_F(DeviceCommands, RefusedRunsLeaveTheirRowAndTheirLog)
{
    ProjectBytes outside = TwoVariables();
    outside.Num(Offset::PLCVar, 106);
    struct Case {
        const char* Label;
        std::vector<std::string> Extra;
        const char* DeviceId;
        const char* Reason;
    } cases[] = {
        {"comma in --set DeviceKey", {"--set", "DeviceID=DTU-9", "--set", "DeviceKey=a,b"}, "DTU-9", "设备密钥中含有逗号"},
        {"bad --params", {"--params", "9600,X,8,1"}, "", "串口参数“9600,X,8,1”不正确"},
        {"--gap without --fast", {"--gap", "5"}, "", "--gap 只能与 --fast 一起使用"},
        {"no such project", {"--set", "DeviceID=DTU-8", "--file", "missing.cloud2"}, "DTU-8", "missing.cloud2"},
        {"variable outside its window", {"--file", "outside.cloud2"}, "设备01", "\"温度\"变量地址超过范围"},
    };
    Project(outside, "outside.cloud2");
    const std::string report = Path("batch.csv");
    const std::string port = StartSim();
    for (const Case& c : cases) {
        std::string file = Project(TwoVariables());
        std::vector<std::string> extra;
        for (size_t i = 0; i < c.Extra.size(); ++i) {
            if (c.Extra[i] == "--file")
                file = Path(c.Extra[++i]);
            else
                extra.push_back(c.Extra[i]);
        }
        const std::string log = Path(std::string(c.Label) + ".log");
        std::vector<std::string> args = {"download", file, "--port", port, "--enter", "--report", report, "--log", log};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Status, 2) << c.Label << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Label << ": " << r.Err;
        const std::string reason = r.Err.substr(r.Err.find(": ") + 2, r.Err.size() - r.Err.find(": ") - 3);

        const std::vector<Lines> rows = ReportRows(FileBytes(report));
        ASSERT_FALSE(rows.empty()) << c.Label;
        const Lines& row = rows.back();
        ASSERT_EQ(row.size(), 10u) << c.Label;
        EXPECT_EQ(Lines(row.begin() + 1, row.begin() + 6), (Lines{port, c.DeviceId, "失败", "", ""})) << c.Label;
        EXPECT_EQ(row[8], reason) << c.Label;
        const std::string logged = FileBytes(log);
        EXPECT_TRUE(logged.ends_with("  dtuctl download: " + reason + "\n")) << c.Label << ": " << logged;
    }
    EXPECT_EQ(ReportRows(FileBytes(report)).size(), std::size(cases));
    EXPECT_TRUE(Logged().empty());
}

// A log or a report that cannot take the run's lines is refused before a byte
// goes to the device, without waiting on a FIFO, and also for root when the file
// is read-only.
TEST_F(DeviceCommands, LogAndReportTargetsAreJudgedBeforeAnythingIsSent)
{
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0666), 0);
    ProjectBytes::WriteFile(Path("readonly"), "kept");
    ASSERT_EQ(::chmod(Path("readonly").c_str(), 0444), 0);
    std::filesystem::create_directory(Path("folder"));
    struct Case {
        const char* Label;
        std::string Target;
        const char* Reason;
    } cases[] = {
        {"a FIFO", Path("fifo"), "不是普通文件"},
        {"a device", "/dev/full", "不是普通文件"},
        {"a folder", Path("folder"), "不是普通文件"},
        {"a read-only file", Path("readonly"), "文件是只读的"},
        {"a missing folder", Path("none/x.csv"), "No such file or directory"},
    };
    const std::string port = StartSim();
    const std::string file = Project(TwoVariables());
    for (const Case& c : cases) {
        for (const char* option : {"--log", "--report"}) {
            const std::string label = std::string(c.Label) + " as " + option;
            const CliResult r = RunCli({"download", file, "--port", port, "--enter", option, c.Target}, 10000);
            EXPECT_EQ(r.Status, 1) << label;
            const std::string kind = option == std::string("--log") ? "日志文件 " : "报告文件 ";
            EXPECT_NE(r.Err.find("无法写入" + kind + c.Target + "：" + c.Reason), std::string::npos) << label << ": " << r.Err;
        }
    }
    EXPECT_EQ(FileBytes(Path("readonly")), "kept");
    EXPECT_EQ(FileBytes(Path("sim.log")), "");
}

// The report is locked by a lock on the file itself: a leftover of the old lock
// file's name, a file or a folder, holds nothing up, and no lock file is made.
TEST_F(DeviceCommands, ReportLockLeavesNothingBehindToGoStale)
{
    const std::string port = StartSim();
    const std::string file = Project(TwoVariables());
    for (const bool folder : {false, true}) {
        const std::string report = Path(folder ? "b.csv" : "a.csv");
        if (folder)
            std::filesystem::create_directory(report + ".lock");
        else
            ProjectBytes::WriteFile(report + ".lock", "");
        const CliResult r = RunCli({"download", file, "--port", port, "--report", report}, 10000);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(ReportRows(FileBytes(report)).size(), 1u);
    }
    // The lock is held on the report's own descriptor while a row is written.
    const int held = ::open(Path("a.csv").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    CliProcess waiting({"download", file, "--port", port, "--report", Path("a.csv")});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReportRows(FileBytes(Path("a.csv"))).size(), 1u);
    ::close(held);
    EXPECT_EQ(waiting.Wait().Status, 0);
    EXPECT_EQ(ReportRows(FileBytes(Path("a.csv"))).size(), 2u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Path("")))
        ++entries;
    EXPECT_EQ(entries, 6u);  // p.cloud2, sim.log, a.csv, a.csv.lock, b.csv, b.csv.lock
}

// A log that fills up (here: beyond the file size limit, as on a full disk) does
// not stop the download; the run then ends with status 1, the path and the reason.
TEST_F(DeviceCommands, LogThatCannotBeWrittenEndsTheRunWithOneAfterTheDownload)
{
    const std::string port = StartSim();
    const std::string file = Project(TwoVariables());
    CliResult download, info;
    {
        const FileSizeLimit limit(300);
        download = RunCli({"download", file, "--port", port, "--log", Path("d.log")});
        info = RunCli({"info", "--port", port, "--log", Path("d.log")});
    }
    EXPECT_EQ(download.Status, 1);
    EXPECT_NE(download.Out.find("下载成功！"), std::string::npos) << download.Out;
    EXPECT_NE(download.Err.find("写入日志文件 " + Path("d.log") + " 失败：File too large"), std::string::npos) << download.Err;
    Lines reached = DownloadLines(DeviceId, "k3y");  // every command reached the device
    reached.push_back("AT+MINFO");
    EXPECT_EQ(Logged(), reached);
    EXPECT_EQ(info.Status, 1);
    EXPECT_NE(info.Out.find("中国移动"), std::string::npos) << info.Out;
    EXPECT_NE(info.Err.find("写入日志文件"), std::string::npos) << info.Err;
}

// A stop during --gap ends the wait at once: no sleeping out the rest of a minute.
TEST_F(DeviceCommands, StopEndsTheGapAtOnce)
{
    const std::string report = Path("gap.csv");
    for (const int sig : {SIGTERM, SIGINT}) {
        const std::string log = "sim" + std::to_string(sig) + ".log";
        const std::string port = StartSim({}, log);
        CliProcess run({"download", Project(TwoVariables()), "--port", port, "--fast", "--gap", "60000", "--report", report});
        for (int i = 0; i < 500 && Logged(log).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        run.Signal(sig);
        const CliResult r = run.Wait(15000);  // a hang guard far below the minute's gap
        EXPECT_EQ(r.Status, 128 + sig);
        EXPECT_EQ(r.Out, "已停止\n");
        const std::vector<Lines> rows = ReportRows(FileBytes(report));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back()[3], "已停止");
        EXPECT_EQ(Logged(log), Lines{"AT+CLRVAR?"});
    }
}

} // namespace
