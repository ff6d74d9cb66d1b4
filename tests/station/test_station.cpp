// dtuctl station as a production line runs it: dtusim units plugged into names
// one after another (they appear, answer and vanish), the database checked after.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "ChildProcess.h"
#include "CliProcess.h"
#include "DbTarget.h"
#include "ProjectBytes.h"
#include "QrRead.h"

namespace {

using Rows = std::vector<std::string>;

// A simulated unit: absent for appearSec, then on its link until durationSec
// from its start, then gone (the link removed).
class Unit {
public:
    Unit(const std::string& link, const std::string& imei, double appearSec, int durationSec,
         std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {BinDir() + "/sim/dtusim", "--link", link, "--imei", imei, "--appear-after",
                                          std::to_string(appearSec), "--duration", std::to_string(durationSec)};
        args.insert(args.end(), extra.begin(), extra.end());
        const int null = open("/dev/null", O_WRONLY);
        pid_ = StartChild(args, null, null, {});
        close(null);
    }
    ~Unit()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

private:
    pid_t pid_ = -1;
};

std::string Imei(int n)
{
    return "8600000000" + std::to_string(10000 + n);
}

// Three register variables: the download is 7 + 3 commands, AT+SETVAR@1 to @3.
ProjectBytes ThreeVariables()
{
    ProjectBytes p;
    p.Num(Offset::PLCAddr, 1)
        .Num(Offset::PLCVar, 100)
        .Text(Offset::CloudAddr, "iot.example.com")
        .Text(Offset::CloudPort, "1883")
        .Text(Offset::DeviceID, "template")
        .Text(Offset::DeviceKey, "template-key");
    for (int i = 0; i < 3; ++i) {
        RecordBytes r;
        r.Addr(static_cast<uint16_t>(100 + i)).Type(1).PartName("D" + std::to_string(i)).VarName("V" + std::to_string(i));
        p.Add(r);
    }
    return p;
}

// A unit's IMEI as its label carries it: 14 digits and their Luhn check digit.
std::string LabelImei(int n)
{
    std::string imei = "8600000000" + std::to_string(1000 + n);
    int sum = 0;
    for (size_t i = 0; i < 14; ++i) {
        const int d = (imei[i] - '0') * (i % 2 == 1 ? 2 : 1);
        sum += d > 9 ? d - 9 : d;
    }
    return imei + std::to_string((10 - sum % 10) % 10);
}

std::string Key(int n)
{
    return "secret-key-" + std::to_string(1000 + n);
}

class StationTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (IsSkipped())
            return;
        ThreeVariables().Write(Path("line.cloud2"));
    }

    // A worklist of count rows, DTU-001 on, and its import.
    void Worklist(int count)
    {
        std::ofstream csv(Path("devices.csv"), std::ios::binary);
        csv << "DeviceID,DeviceKey\r\n";
        for (int i = 1; i <= count; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "DTU-%03d", i);
            csv << id << "," << Key(i) << "\r\n";
        }
        csv.close();
        const CliResult r = RunCli({"worklist", "import", Path("devices.csv"), "--db", Target()});
        ASSERT_EQ(r.Status, 0) << r.Err;
    }

    std::string Link(const std::string& name) const { return Path(name); }

    std::vector<std::string> StationArgs(const std::string& station, const std::vector<std::string>& names, int count)
    {
        std::vector<std::string> args = {"station", Path("line.cloud2"), "--db", Target(), "--fast", "--station",
                                         station, "--count", std::to_string(count)};
        for (const std::string& s : names)
            args.insert(args.end(), {"--slot", s + "=" + Link(s)});
        return args;
    }
};

class SqliteStation : public StationTest {};

// The database as the sqlite3 program reads it.
std::string Sqlite3(const std::string& db, const std::string& sql)
{
    return CommandOutput("sqlite3 -batch -noheader '" + db + "' \"" + sql + "\" 2>&1");
}

bool HaveSqlite3()
{
    return std::system("sqlite3 -version >/dev/null 2>&1") == 0;
}

// Eight units on four names, two after each other per slot: every unit passes
// with its own row, and the record holds each IMEI and DeviceID once, no key.
TEST_P(SqliteStation, EightUnitsOnFourSlots)
{
    if (!HaveSqlite3())
        GTEST_SKIP() << "SKIPPED: the sqlite3 program is not installed";
    Worklist(10);
    std::vector<std::unique_ptr<Unit>> units;
    const std::vector<std::string> names = {"A", "B", "C", "D"};
    for (int i = 0; i < 8; ++i) {
        const int slot = i % 4;
        const bool second = i >= 4;
        units.push_back(std::make_unique<Unit>(Link(names[static_cast<size_t>(slot)]), Imei(i), (second ? 3.5 : 0) + 0.2 * slot,
                                               second ? 7 : 3));
    }
    const CliResult r = CliProcess(StationArgs("line1", names, 8)).Wait(60000);
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("通过 8，失败 0，未完成 0\n工作清单剩余 2 行\n"), std::string::npos) << r.Out;

    const std::string db = Target();
    EXPECT_EQ(Sqlite3(db, "PRAGMA journal_mode"), "wal\n");
    EXPECT_EQ(Sqlite3(db, "SELECT count(*) FROM record WHERE result = '成功'"), "8\n");
    EXPECT_EQ(Sqlite3(db, "SELECT count(DISTINCT imei) FROM record WHERE result = '成功'"), "8\n");
    EXPECT_EQ(Sqlite3(db, "SELECT count(DISTINCT device_id) FROM record WHERE result = '成功'"), "8\n");
    EXPECT_EQ(Sqlite3(db, "SELECT count(*) FROM record"), "8\n");
    EXPECT_EQ(Sqlite3(db, "SELECT state, count(*) FROM worklist GROUP BY state ORDER BY state"), "free|2\nused|8\n");
    EXPECT_EQ(Sqlite3(db, "SELECT count(*) FROM record r JOIN worklist w ON w.id = r.worklist_id"
                          " WHERE w.device_id = r.device_id AND w.imei = r.imei AND w.state = 'used'"),
              "8\n");
    // Each slot took two units; the key is only its SHA-256.
    EXPECT_EQ(Sqlite3(db, "SELECT slot, count(*) FROM record GROUP BY slot"), "A|2\nB|2\nC|2\nD|2\n");
    const std::string records = Sqlite3(db, ".dump record");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(records.find(Key(i)), std::string::npos) << Key(i);
    EXPECT_EQ(Sqlite3(db, "SELECT count(*) FROM record WHERE length(key_sha256) = 64 AND project_name = 'line.cloud2'"),
              "8\n");

    // The export, as Excel reads it.
    const CliResult exported = RunCli({"record", "export", Path("record.csv"), "--db", db});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    const std::string csv = FileBytes(Path("record.csv"));
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF时间,串口,DeviceID,结果,失败命令序号,失败命令,用时(秒),设备信息,原因,IMEI,工位,"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 9);
    EXPECT_NE(csv.find("," + Imei(7) + ",line1,D,"), std::string::npos);
}

// A unit that fails gives its row back, unless the key may be on it; the next
// unit on the slot takes the right row.
TEST_P(SqliteStation, FailedUnitGivesBackOrBurnsItsRow)
{
    struct Case {
        std::vector<std::string> Fault;
        std::string FailedCommand;  // the failed unit's record
        std::string Fate;
        std::string NextDeviceId;
    };
    // Commands: +++++ and AT+MINFO first, then AT+CLRVAR? (3) and AT+DSCADDR (4).
    const std::vector<Case> cases = {
        {{"--refuse", "AT+SETVAR@3,"}, "10|AT+SETVAR@3,D2,0", "burnt", "DTU-002"},
        {{"--refuse", "AT+DSCADDR"}, "2|AT+DSCADDR@iot.example.com,1883,DTU-001,***,20", "returned", "DTU-001"},
        {{"--vanish-after", "4"}, "2|AT+DSCADDR@iot.example.com,1883,DTU-001,***,20", "burnt", "DTU-002"},
        {{"--refuse", "AT+CLRVAR"}, "1|AT+CLRVAR?", "returned", "DTU-001"},
    };
    Worklist(3);
    const std::string base = Target();
    // Each case on its own copy of the database, all at once.
    std::vector<std::unique_ptr<Unit>> units;
    std::vector<std::unique_ptr<CliProcess>> stations;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string db = Path("case" + std::to_string(i) + ".sqlite");
        std::filesystem::copy_file(base, db);
        const std::string link = Link("unit" + std::to_string(i));
        std::filesystem::create_directory(Path("logs" + std::to_string(i)));
        units.push_back(std::make_unique<Unit>(link, Imei(2 * static_cast<int>(i)), 0, 2, cases[i].Fault));
        units.push_back(std::make_unique<Unit>(link, Imei(2 * static_cast<int>(i) + 1), 2.5, 5));
        stations.push_back(std::make_unique<CliProcess>(std::vector<std::string>{
            "station", Path("line.cloud2"), "--db", db, "--fast", "--station", "s", "--count", "2", "--slot",
            "A=" + link, "--log-dir", Path("logs" + std::to_string(i))}));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const CliResult r = stations[i]->Wait(60000);
        EXPECT_EQ(r.Status, 1) << c.Fault[0] << r.Out << r.Err;
        EXPECT_NE(r.Out.find("通过 1，失败 1，未完成 0"), std::string::npos) << r.Out;
        const std::string db = Path("case" + std::to_string(i) + ".sqlite");
        StationDb check;
        const Result<> opened = check.Open(db);
        ASSERT_TRUE(opened) << Chinese(opened.Error());
        const Result<std::vector<UnitRecord>> records = check.Records();
        ASSERT_TRUE(records);
        ASSERT_EQ(records->size(), 2u) << c.Fault[0];
        const UnitRecord& failed = (*records)[0];
        EXPECT_EQ(failed.Result, RunResult::Failed) << c.Fault[0];
        EXPECT_EQ(failed.DeviceID, "DTU-001") << c.Fault[0];
        EXPECT_EQ(std::to_string(failed.FailedNumber) + "|" + failed.FailedCommand, c.FailedCommand);
        EXPECT_EQ(failed.Fate, c.Fate == "burnt" ? RowFate::Burnt : RowFate::Returned) << c.Fault[0];
        EXPECT_EQ((*records)[1].Result, RunResult::Succeeded) << c.Fault[0];
        EXPECT_EQ((*records)[1].DeviceID, c.NextDeviceId) << c.Fault[0];
        const Result<WorklistCounts> counts = check.Counts();
        ASSERT_TRUE(counts);
        EXPECT_EQ(counts->Burnt, c.Fate == "burnt" ? 1 : 0) << c.Fault[0];
        EXPECT_EQ(counts->Used, 1) << c.Fault[0];
    }
    // The slot's log holds both units' traffic, the key masked.
    const std::string log = FileBytes(Path("logs0/A.log"));
    EXPECT_NE(log.find("发送  AT+DSCADDR@iot.example.com,1883,DTU-001,***,20\\r\\n"), std::string::npos) << log;
    EXPECT_NE(log.find("发送  AT+DSCADDR@iot.example.com,1883,DTU-002,***,20\\r\\n"), std::string::npos) << log;
    EXPECT_NE(log.find("接收  ERROR\\r\\n"), std::string::npos) << log;
    EXPECT_EQ(log.find(Key(1)), std::string::npos);
}

// dtuctl worklist import: every problem on its own line, and nothing imported;
// the same file again after a good import is refused as a whole.
TEST_P(SqliteStation, WorklistImportIsAllOrNothing)
{
    std::ofstream(Path("bad.csv"), std::ios::binary) << "DeviceID,DeviceKey,UploadTime\r\nDTU-1,k1,60\r\nDTU-1,k2,\r\n"
                                                        "DTU-3,k3,soon\r\n";
    const CliResult bad = RunCli({"worklist", "import", Path("bad.csv"), "--db", Target()});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Out, "");
    EXPECT_EQ(bad.Err, "dtuctl worklist: 第 3 行，DeviceID：DTU-1 与第 2 行重复\n"
                       "dtuctl worklist: 第 4 行，UploadTime：“soon”不是有效的整数\n");
    EXPECT_EQ(Query("SELECT count(*) FROM worklist"), Rows{"0"});

    Worklist(2);
    const CliResult again = RunCli({"worklist", "import", Path("devices.csv"), "--db", Target()});
    EXPECT_EQ(again.Status, 2);
    EXPECT_NE(again.Err.find("第 2 行，DeviceID：DTU-001 已在数据库的工作清单中"), std::string::npos) << again.Err;
    EXPECT_EQ(Query("SELECT count(*) FROM worklist"), Rows{"2"});
}

// A returned unit gets its own identity again; --new-identity gives it the next row.
TEST_P(SqliteStation, ReturnedUnitKeepsItsIdentity)
{
    Worklist(3);
    {
        const Unit first(Link("A"), Imei(1), 0, 2);
        const Unit again(Link("A"), Imei(1), 2.5, 5);
        const CliResult r = CliProcess(StationArgs("s", {"A"}, 2)).Wait(60000);
        EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    }
    {
        const Unit renewed(Link("A"), Imei(1), 0, 3);
        std::vector<std::string> args = StationArgs("s", {"A"}, 1);
        args.push_back("--new-identity");
        const CliResult r = CliProcess(args).Wait(60000);
        EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    }
    EXPECT_EQ(Query("SELECT device_id, row_fate FROM record ORDER BY id"),
              (Rows{"DTU-001|used", "DTU-001|kept", "DTU-002|used"}));
    EXPECT_EQ(Query("SELECT device_id, imei FROM binding ORDER BY device_id"),
              (Rows{"DTU-001|" + Imei(1), "DTU-002|" + Imei(1)}));
    EXPECT_EQ(Query("SELECT state FROM worklist ORDER BY id"), (Rows{"used", "used", "free"}));
}

// --labels: each passed unit's label in the folder under its DeviceID, its QR
// code the DeviceID as zbar reads it, its text the unit's IMEI; dtuctl record
// label makes one again from the record.
TEST_P(SqliteStation, LabelsForPassedUnits)
{
    if (!HaveQrReaders())
        GTEST_SKIP() << "SKIPPED: pdftoppm (poppler-utils) or zbarimg (zbar-tools) is not installed";
    Worklist(3);
    const Unit a(Link("A"), Imei(1), 0, 4);
    const Unit b(Link("B"), Imei(2), 0.2, 4);
    std::vector<std::string> args = StationArgs("line1", {"A", "B"}, 2);
    args.insert(args.end(), {"--labels", Path("labels")});
    const CliResult r = CliProcess(args).Wait(60000);
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    StationDb db;
    const Result<> opened = db.Open(Target());
    ASSERT_TRUE(opened) << Chinese(opened.Error());
    const Result<std::vector<UnitRecord>> records = db.Records();
    ASSERT_TRUE(records && records->size() == 2u);
    std::set<std::string> ids;
    for (const UnitRecord& rec : *records) {
        SCOPED_TRACE(rec.DeviceID);
        ids.insert(rec.DeviceID);
        const std::string pdf = Path("labels/" + rec.DeviceID + ".pdf");
        EXPECT_EQ(ReadQrCodes(pdf), rec.DeviceID + "\n");
        EXPECT_NE(PdfText(pdf).find("IMEI " + rec.Imei), std::string::npos) << PdfText(pdf);
        EXPECT_EQ(rec.Reason, "");
    }
    EXPECT_EQ(ids, (std::set<std::string>{"DTU-001", "DTU-002"}));

    const std::string imei = (*records)[0].DeviceID == "DTU-001" ? (*records)[0].Imei : (*records)[1].Imei;
    const CliResult again = RunCli({"record", "label", "DTU-001", "--db", Target(), "--labels", Path("again"),
                                    "--label-qr", "{DeviceID}/{IMEI}", "--label-size", "40x20"});
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Out, Path("again/DTU-001.pdf") + "\n");
    EXPECT_EQ(ReadQrCodes(Path("again/DTU-001.pdf")), "DTU-001/" + imei + "\n");
    const CliResult unknown = RunCli({"record", "label", "DTU-003", "--db", Target(), "--labels", Path("again")});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Err, "dtuctl record: 记录中没有 DTU-003 的成功下载\n");
    const CliResult badField = RunCli({"record", "label", "DTU-001", "--db", Target(), "--labels", Path("again"),
                                       "--label-qr", "{Serial}"});
    EXPECT_EQ(badField.Status, 2);
    EXPECT_NE(badField.Err.find("{Serial}"), std::string::npos) << badField.Err;
}

// A label that cannot be written leaves the unit passed: the line says
// 标签未打印 and why, and the record notes it.
TEST_P(SqliteStation, LabelThatCannotBeWrittenLeavesTheUnitPassed)
{
    Worklist(1);
    const Unit a(Link("A"), Imei(1), 0, 4);
    std::vector<std::string> args = StationArgs("line1", {"A"}, 1);
    args.insert(args.end(), {"--labels", "/dev/null/labels"});
    const CliResult r = CliProcess(args).Wait(60000);
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("通过，标签未打印：无法建立文件夹 /dev/null/labels"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("通过 1，失败 0，未完成 0"), std::string::npos) << r.Out;
    EXPECT_EQ(Query("SELECT result, reason FROM record"), Rows{"成功|标签未打印：无法建立文件夹 /dev/null/labels"});
}

// --scan: a unit whose IMEI is not the one scanned for its slot fails after
// AT+MINFO, before its row is reserved and before the key goes out; a scan whose
// check digit is wrong is refused as it is read.
TEST_P(SqliteStation, ScannedImeiMismatchFailsBeforeTheKey)
{
    Worklist(2);
    const Unit a(Link("A"), LabelImei(1), 0, 4, {"--log", Path("a.log")});
    const Unit b(Link("B"), LabelImei(2), 0.2, 4);
    std::vector<std::string> args = StationArgs("line1", {"A", "B"}, 2);
    args.push_back("--scan");
    const std::string wrongCheck = LabelImei(1).substr(0, 14) + (LabelImei(1)[14] == '9' ? "0" : "9");
    const CliResult r =
        CliProcess(args, "A " + wrongCheck + "\nA " + LabelImei(3) + "\nB " + LabelImei(2) + "\n").Wait(60000);
    EXPECT_EQ(r.Status, 1) << r.Out << r.Err;
    EXPECT_EQ(r.Err, "dtuctl station: 扫描的 IMEI " + wrongCheck + " 校验位不对，请重新扫描\n");
    EXPECT_EQ(Query("SELECT slot, result, coalesce(device_id, ''), row_fate, reason FROM record ORDER BY slot"),
              (Rows{"A|失败|||标签 IMEI 与设备不符：扫描 " + LabelImei(3) + " 设备 " + LabelImei(1), "B|成功|DTU-001|used|"}));
    EXPECT_EQ(Query("SELECT state FROM worklist ORDER BY id"), (Rows{"used", "free"}));
    const std::string log = FileBytes(Path("a.log"));
    EXPECT_NE(log.find("AT+MINFO"), std::string::npos) << log;
    EXPECT_EQ(log.find("AT+DSCADDR"), std::string::npos) << log;
}

// The database file moved away under a running station, as a deletion looks to
// it: no unit passes without its record in a file that is still there, nothing is
// created under the old name, and the station ends failed.
TEST_P(SqliteStation, RemovedDatabasePassesNoUnitWithoutItsRecord)
{
    if (!HaveSqlite3())
        GTEST_SKIP() << "SKIPPED: the sqlite3 program is not installed";
    Worklist(4);
    const Unit first(Link("A"), Imei(1), 0, 2);
    const Unit second(Link("A"), Imei(2), 3, 6);
    CliProcess station(StationArgs("s", {"A"}, 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    for (const char* part : {"", "-wal", "-shm"}) {
        std::error_code ignored;  // the side files may not be there
        std::filesystem::rename(Target() + part, Path("moved.sqlite") + part, ignored);
    }
    const CliResult r = station.Wait(60000);
    EXPECT_EQ(r.Status, 1) << r.Out << r.Err;
    EXPECT_NE(r.Err.find("数据库文件已被删除或替换：" + Target()), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(Target()));
    std::string recorded = Sqlite3(Path("moved.sqlite"), "SELECT count(*) FROM record WHERE result = '成功'");
    recorded.pop_back();
    EXPECT_NE(r.Out.find("通过 " + recorded + "，"), std::string::npos) << recorded << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("工作清单剩余"), std::string::npos) << r.Out;
}

// Two units answering with one IMEI, plugged in at once: one passes, the other is
// refused before it takes a row, and the IMEI is bound once.
TEST_P(SqliteStation, OneImeiNeverPassesOnTwoSlotsAtOnce)
{
    Worklist(4);
    // Slow answers: the second unit asks for its row while the first downloads.
    const Unit a(Link("A"), Imei(1), 0, 6, {"--delay", "40"});
    const Unit b(Link("B"), Imei(1), 0, 6, {"--delay", "40"});
    const CliResult r = CliProcess(StationArgs("s", {"A", "B"}, 2)).Wait(60000);
    EXPECT_EQ(r.Status, 1) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("通过 1，失败 1，未完成 0"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("IMEI " + Imei(1) + " 正在槽位 "), std::string::npos) << r.Out;
    EXPECT_EQ(Query("SELECT count(*) FROM binding"), Rows{"1"});
    EXPECT_EQ(Query("SELECT count(*) FROM record WHERE worklist_id IS NULL AND result = '失败'"), Rows{"1"});
    EXPECT_EQ(Query("SELECT state, count(*) FROM worklist GROUP BY state ORDER BY state"), (Rows{"free|3", "used|1"}));
}

// A re-flash says so on its line and in the totals, apart from the new units.
TEST_P(SqliteStation, ReflashIsShownAndCountedApart)
{
    Worklist(2);
    const Unit first(Link("A"), Imei(1), 0, 2);
    const Unit again(Link("A"), Imei(1), 2.5, 5);
    const CliResult r = CliProcess(StationArgs("s", {"A"}, 2)).Wait(60000);
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("通过（重新下载）"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("通过 1，重新下载 1，失败 0，未完成 0\n"), std::string::npos) << r.Out;
}

// record export: cells from the worklist and from devices that a spreadsheet
// would evaluate carry the apostrophe, by the table export's rule; plain numbers
// such as +5 and -3 do not.
TEST_P(SqliteStation, RecordExportGuardsFormulas)
{
    Worklist(1);
    for (const char* id : {"=1+2", "@SUM(A1)", "+5", "-3+4", "-3"})
        Query(std::string("INSERT INTO record (time, station, slot, port, device_id, result, seconds, info) VALUES"
                          " ('2027-01-04T01:00:00+08:00', 's', 'A', 'p', '") + id + "', '失败', 1, '=cmd|calc')");
    const CliResult r = RunCli({"record", "export", Path("record.csv"), "--db", Target()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string csv = FileBytes(Path("record.csv"));
    for (const char* cell : {",'=1+2,", ",'@SUM(A1),", ",'-3+4,", ",'=cmd|calc,", ",+5,", ",-3,"})
        EXPECT_NE(csv.find(cell), std::string::npos) << cell << "\n" << csv;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteStation, ::testing::Values(Backend::Sqlite), BackendName);

// Two station processes on one database, four units each, all at once: no row
// goes to two units.
TEST_P(StationTest, TwoStationsNeverTakeTheSameRow)
{
    Worklist(10);
    std::vector<std::unique_ptr<Unit>> units;
    const std::vector<std::string> first = {"A1", "A2", "A3", "A4"}, second = {"B1", "B2", "B3", "B4"};
    for (int i = 0; i < 4; ++i) {
        units.push_back(std::make_unique<Unit>(Link(first[static_cast<size_t>(i)]), Imei(i), 0.1 * i, 5));
        units.push_back(std::make_unique<Unit>(Link(second[static_cast<size_t>(i)]), Imei(10 + i), 0.1 * i, 5));
    }
    CliProcess a(StationArgs("one", first, 4));
    CliProcess b(StationArgs("two", second, 4));
    const CliResult ra = a.Wait(60000);
    const CliResult rb = b.Wait(60000);
    EXPECT_EQ(ra.Status, 0) << ra.Out << ra.Err;
    EXPECT_EQ(rb.Status, 0) << rb.Out << rb.Err;
    EXPECT_EQ(Query("SELECT count(*), count(DISTINCT worklist_id), count(DISTINCT device_id), count(DISTINCT imei)"
                    " FROM record WHERE result = '成功'"),
              Rows{"8|8|8|8"});
    EXPECT_EQ(Query("SELECT station, count(*) FROM record GROUP BY station ORDER BY station"),
              (Rows{"one|4", "two|4"}));
    EXPECT_EQ(Query("SELECT state, count(*) FROM worklist GROUP BY state ORDER BY state"), (Rows{"free|2", "used|8"}));
}

// kill -9 in the middle of downloads: the database opens, every row is in one
// state, and the next start settles what the killed station had reserved.
TEST_P(StationTest, KilledStationLeavesAConsistentDatabase)
{
    Worklist(6);
    const std::vector<std::string> names = {"A", "B", "C", "D"};
    std::vector<std::unique_ptr<Unit>> units;
    for (size_t i = 0; i < names.size(); ++i)
        units.push_back(std::make_unique<Unit>(Link(names[i]), Imei(static_cast<int>(i)), 0, 20,
                                               std::vector<std::string>{"--delay", "150"}));
    CliProcess station(StationArgs("s", names, 4));
    bool keysOut = false;
    for (int i = 0; i < 300 && !keysOut; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string error;
        const Rows n = Query("SELECT count(*) FROM worklist WHERE state = 'reserved' AND key_sent = 1", &error);
        keysOut = !n.empty() && n[0] != "0";
    }
    ASSERT_TRUE(keysOut) << "no download reached the key";
    station.Signal(SIGKILL);
    station.Wait();

    if (GetParam() == Backend::Sqlite) {
        EXPECT_EQ(Query("PRAGMA integrity_check"), Rows{"ok"});
    }
    const Rows states = Query("SELECT state FROM worklist");
    EXPECT_EQ(states.size(), 6u);
    for (const std::string& s : states)
        EXPECT_TRUE(s == "free" || s == "reserved" || s == "used") << s;
    // Used exactly when a success is recorded for the row, with its binding.
    EXPECT_EQ(Query("SELECT count(*) FROM worklist WHERE state = 'used'"),
              Query("SELECT count(*) FROM record r JOIN binding b ON b.device_id = r.device_id AND b.imei = r.imei"
                    " WHERE r.result = '成功'"));
    const Rows reservedWithKey = Query("SELECT id FROM worklist WHERE state = 'reserved' AND key_sent = 1 ORDER BY id");
    ASSERT_FALSE(reservedWithKey.empty());

    // Pulled out: killed units leave their links behind.
    units.clear();
    for (const std::string& name : names)
        std::filesystem::remove(Link(name));
    const Unit next(Link("A"), Imei(9), 0.5, 5);
    const CliResult r = CliProcess(StationArgs("s", names, 1)).Wait(60000);
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_EQ(Query("SELECT count(*) FROM worklist WHERE state = 'reserved'"), Rows{"0"});
    EXPECT_EQ(Query("SELECT id FROM worklist WHERE state = 'burnt' ORDER BY id"), reservedWithKey);
}

// Ctrl+C: the command in flight is answered, nothing more is sent, and the run
// is recorded as stopped; its row follows the key rule.
TEST_P(SqliteStation, InterruptRecordsTheRunsInFlightAsStopped)
{
    Worklist(2);
    const Unit slow(Link("A"), Imei(1), 0, 20, {"--delay", "200", "--log", Path("unit.log")});
    CliProcess station(StationArgs("s", {"A"}, 1));
    bool keyOut = false;
    for (int i = 0; i < 300 && !keyOut; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string error;
        const Rows n = Query("SELECT count(*) FROM worklist WHERE key_sent = 1", &error);
        keyOut = !n.empty() && n[0] == "1";
    }
    ASSERT_TRUE(keyOut);
    station.Signal(SIGINT);
    const CliResult r = station.Wait(60000);
    EXPECT_EQ(r.Status, 128 + SIGINT) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("通过 0，失败 0，未完成 1"), std::string::npos) << r.Out;
    EXPECT_EQ(Query("SELECT result, row_fate, device_id FROM record"), Rows{"已停止|burnt|DTU-001"});
    EXPECT_EQ(Query("SELECT state FROM worklist ORDER BY id"), (Rows{"burnt", "free"}));
    // The key command had been sent when the signal came; the last command sent was answered.
    const std::string log = FileBytes(Path("unit.log"));
    EXPECT_NE(log.find("AT+DSCADDR@"), std::string::npos) << log;
    EXPECT_EQ(log.find("AT+SETVAR@3"), std::string::npos) << log;
}

// Two stations starting at once on a new database, each importing the same
// worklist: a row the other inserted a moment earlier is no conflict.
TEST_P(StationTest, TwoStationsImportTheSameWorklistAtOnce)
{
    {
        std::ofstream csv(Path("devices.csv"), std::ios::binary);
        csv << "DeviceID,DeviceKey\r\n";
        for (int i = 1; i <= 200; ++i)
            csv << "DTU-" << i << "," << Key(i) << "\r\n";
    }
    const Unit a(Link("A"), Imei(1), 0, 4);
    const Unit b(Link("B"), Imei(2), 0, 4);
    std::vector<std::string> one = StationArgs("one", {"A"}, 1), two = StationArgs("two", {"B"}, 1);
    for (std::vector<std::string>* args : {&one, &two})
        args->insert(args->end(), {"--worklist-from", Path("devices.csv")});
    CliProcess first(one), second(two);
    const CliResult r1 = first.Wait(60000);
    const CliResult r2 = second.Wait(60000);
    EXPECT_EQ(r1.Status, 0) << r1.Out << r1.Err;
    EXPECT_EQ(r2.Status, 0) << r2.Out << r2.Err;
    EXPECT_EQ(Query("SELECT count(*) FROM worklist"), Rows{"200"});
}

INSTANTIATE_TEST_SUITE_P(Backends, StationTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

} // namespace
