// One slot's run of a unit against a scripted device, in no wall time: what it
// sends in which order, and what becomes of the row and the record.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <functional>
#include <memory>

#include "TrText.h"
#include "DbTarget.h"
#include "FakeTransport.h"
#include "FakeWaiter.h"
#include "Imei.h"
#include "Station.h"

namespace {

const char* const Info = "IMEI:861234567890127\r\nOK\r\n";

// A fake whose commands outlive it, for the test to read after the run; AtWrite
// sees each command as it arrives, before it is answered.
struct KeptFake : FakeTransport {
    std::vector<std::string>* Out = nullptr;
    std::function<void(const std::string&)> AtWrite;
    ~KeptFake() override { *Out = Written; }
    size_t Write(const uint8_t* data, size_t count) override
    {
        if (AtWrite && IsOpen)
            AtWrite(std::string(reinterpret_cast<const char*>(data), count));
        return FakeTransport::Write(data, count);
    }
};

struct Script {
    std::string Name;
    std::vector<std::pair<std::string, FakeTransport::Reply>> Rules;
    bool Reboot = false;
    RunResult Result;
    RowFate Fate;
    std::string Reason;     // a part of it
    std::string LastSent;   // the last command, its start
    std::string RowState;   // of DTU-1 afterwards
};

class SlotTest : public DbFixture {
protected:
    // db opened on the target, with a worklist of one row: DTU-1 with key k1.
    testing::AssertionResult OpenWithOneRow(StationDb& db)
    {
        if (const Result<> opened = db.Open(Target()); !opened)
            return testing::AssertionFailure() << Chinese(opened.Error());
        std::vector<SheetProblem> problems;
        WorkItem item;
        item.DeviceID = "DTU-1";
        item.DeviceKey = "k1";
        if (const Result<int> added = db.Import({item}, false, problems); !added || *added != 1)
            return testing::AssertionFailure() << "the worklist row was not added";
        return testing::AssertionSuccess();
    }

    UnitRecord RunOne(const Script& s, const std::function<void(StationSettings&)>& adjust = {},
                      const std::function<void(Station&)>& before = {},
                      std::function<void(const std::string&)> atWrite = nullptr)
    {
        StationDb db;
        EXPECT_TRUE(OpenWithOneRow(db));

        auto project = std::make_unique<Project>();
        SetParamText(project->Params.CloudAddr, "iot.example.com");
        SetParamText(project->Params.CloudPort, "1883");
        StationSettings settings;
        settings.DbTarget = Target();
        settings.StationName = "s";
        settings.Slots = {{"A", "/dev/null"}};  // always there
        settings.Fast = true;
        settings.Reboot = s.Reboot;
        settings.Count = 1;
        settings.PollMs = 1;
        if (adjust)
            adjust(settings);
        FakeWaiter* clock = nullptr;
        Station station(
            *project, settings,
            [&](const StationSlot&) {
                auto fake = std::make_unique<KeptFake>();
                fake->Out = &sent;
                fake->AtWrite = atWrite;
                fake->Clock = clock;
                fake->Default = {{5, "OK\r\n"}};
                for (const auto& [prefix, reply] : s.Rules)
                    fake->On(prefix, reply);
                fake->On("+++++", {{5, "4G DTU Enter Config Mode OK\r\n"}});
                fake->On("AT+MINFO", {{5, Info}});
                return fake;
            },
            [&] {
                auto waiter = std::make_unique<FakeWaiter>();
                clock = waiter.get();
                return waiter;
            });
        if (before)
            before(station);
        const Result<> started = station.Start();
        EXPECT_TRUE(started) << Chinese(started.Error());
        station.Wait();
        views = station.Views();
        const Result<std::vector<UnitRecord>> records = db.Records();
        EXPECT_TRUE(records && records->size() == 1u);
        return records && !records->empty() ? records->front() : UnitRecord();
    }

    std::vector<std::string> sent;
    std::vector<SlotView> views;
};

TEST_P(SlotTest, RunsTheUnitAndSettlesItsRow)
{
    const std::vector<Script> scripts = {
        {"passes", {}, false, RunResult::Succeeded, RowFate::Used, "", "AT+SETBADDR", "used"},
        {"reboots after a pass", {}, true, RunResult::Succeeded, RowFate::Used, "", "AT+REBOOT", "used"},
        {"key refused", {{"AT+DSCADDR", {{5, "ERROR\r\n"}}}}, true, RunResult::Failed, RowFate::Returned,
         "设备拒绝", "AT+DSCADDR", "free"},
        {"key unanswered", {{"AT+DSCADDR", {}}}, false, RunResult::Failed, RowFate::Burnt, "发送三次均无应答",
         "AT+DSCADDR", "burnt"},
        {"refused after the key", {{"AT+HEARTIME", {{5, "ERROR\r\n"}}}}, true, RunResult::Failed, RowFate::Burnt,
         "AT+HEARTIME", "AT+HEARTIME", "burnt"},
        {"no IMEI", {{"AT+MINFO", {{5, "SN:12\r\nOK\r\n"}}}}, false, RunResult::Failed, RowFate::None,
         "没有 IMEI", "AT+MINFO", "free"},
        {"no config mode", {{"+++++", {}}}, false, RunResult::Failed, RowFate::None, "进入配置模式失败", "+++++",
         "free"},
    };
    {
        StationDb db;
        const Result<> opened = db.Open(Target());
        ASSERT_TRUE(opened) << Chinese(opened.Error());
    }
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.Name);
        Query("DELETE FROM record");
        Query("DELETE FROM binding");
        Query("DELETE FROM worklist");
        const UnitRecord r = RunOne(s);
        EXPECT_EQ(r.Result, s.Result);
        EXPECT_EQ(r.Fate, s.Fate);
        EXPECT_NE(r.Reason.find(s.Reason), std::string::npos) << r.Reason;
        ASSERT_GE(sent.size(), 1u);
        // The unit says who it is before it is given a row.
        EXPECT_EQ(sent[0], "+++++\n");
        const auto afterEnter = std::find_if(sent.begin(), sent.end(), [](const std::string& c) { return c != "+++++\n"; });
        if (afterEnter != sent.end()) {
            EXPECT_EQ(*afterEnter, "AT+MINFO\r\n");
        }
        EXPECT_TRUE(sent.back().starts_with(s.LastSent)) << sent.back();
        EXPECT_EQ(Query("SELECT state FROM worklist"), std::vector<std::string>{s.RowState});
        EXPECT_EQ(r.Imei.empty(), s.Fate == RowFate::None);
        if (s.Fate != RowFate::None) {
            EXPECT_EQ(r.DeviceID, "DTU-1");
            EXPECT_EQ(r.KeySha256, Sha256Hex("k1"));
        }
    }
}

// The row is marked before the key goes out, so that a station killed while the
// key is on the line leaves the row burnt rather than free; and no earlier, so
// that one killed before leaves it free.
TEST_P(SlotTest, RowIsMarkedTheMomentTheKeyGoesOut)
{
    {
        StationDb db;
        const Result<> opened = db.Open(Target());
        ASSERT_TRUE(opened) << Chinese(opened.Error());
    }
    std::vector<std::pair<std::string, std::string>> arrivals;  // each command's start, and the row's mark then
    const UnitRecord r = RunOne({"passes", {}, false, RunResult::Succeeded, RowFate::Used, "", "", ""}, {}, {},
                                [&](const std::string& command) {
                                    const std::vector<std::string> mark = Query("SELECT key_sent FROM worklist");
                                    arrivals.emplace_back(command.substr(0, command.find_first_of("@?\r")),
                                                          mark.empty() ? "" : mark.front());
                                });
    EXPECT_EQ(r.Result, RunResult::Succeeded);
    const auto key = std::find_if(arrivals.begin(), arrivals.end(), [](const auto& a) { return a.first == "AT+DSCADDR"; });
    ASSERT_NE(key, arrivals.end());
    ASSERT_NE(key, arrivals.begin());
    EXPECT_EQ(key->second, "1");
    EXPECT_EQ(std::prev(key)->second, "0") << std::prev(key)->first;
}

// The record keeps the reason in Chinese whatever the language; the slot shows it
// in the program's.
TEST_P(SlotTest, RecordKeepsTheChineseTheSlotShowsTheLanguage)
{
    SetCoreTranslation([](const char* chinese) { return "EN:" + std::string(chinese); });
    const UnitRecord r = RunOne(
        {"key refused", {{"AT+DSCADDR", {{5, "ERROR\r\n"}}}}, false, RunResult::Failed, RowFate::Returned, "", "", ""});
    const std::string chinese = "第 2/7 条命令 AT+DSCADDR@iot.example.com,1883,DTU-1,***,20：设备拒绝（返回 ERROR）";
    EXPECT_EQ(r.Reason, chinese);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(Chinese(views[0].Reason), chinese);
    EXPECT_EQ(Chinese(views[0].LastResult), "失败：" + chinese);
    EXPECT_EQ(TrText(views[0].Reason),
              "EN:第 2/7 条命令 AT+DSCADDR@iot.example.com,1883,DTU-1,***,20：EN:设备拒绝（返回 ERROR）");
    EXPECT_EQ(TrText(views[0].LastResult), "EN:失败：" + TrText(views[0].Reason));
    SetCoreTranslation(nullptr);
}

// The label comes after the record is committed, for a passed unit only; one
// that cannot be made leaves the unit passed and says why on the slot and in
// the record.
TEST_P(SlotTest, LabelFollowsTheCommittedRecord)
{
    const Script pass{"passes", {}, false, RunResult::Succeeded, RowFate::Used, "", "", ""};
    std::vector<UnitRecord> labelled;
    Result<> problem;
    const auto withLabels = [&](StationSettings& s) {
        s.Label = [&](const UnitRecord& r) {
            // The record is in the database by now.
            EXPECT_EQ(Query("SELECT count(*) FROM record WHERE device_id = 'DTU-1'"), std::vector<std::string>{"1"});
            labelled.push_back(r);
            return problem;
        };
    };
    UnitRecord r = RunOne(pass, withLabels);
    ASSERT_EQ(labelled.size(), 1u);
    EXPECT_EQ(labelled[0].DeviceID, "DTU-1");
    EXPECT_EQ(labelled[0].Imei, "861234567890127");
    EXPECT_EQ(Chinese(views[0].LastResult), "通过");

    Query("DELETE FROM record");
    Query("DELETE FROM binding");
    Query("DELETE FROM worklist");
    problem = Fail(CoreText("无法建立文件夹 %1", {"/x"}));
    r = RunOne(pass, withLabels);
    EXPECT_EQ(r.Result, RunResult::Succeeded);
    EXPECT_EQ(r.Reason, "标签未打印：无法建立文件夹 /x");
    EXPECT_EQ(views[0].Phase, SlotPhase::Passed);
    EXPECT_EQ(Chinese(views[0].Label), "无法建立文件夹 /x");
    EXPECT_EQ(Chinese(views[0].LastResult), "通过，标签未打印：无法建立文件夹 /x");
    EXPECT_NE(TrText(views[0].LastResult).find(TrText(problem.Error())), std::string::npos) << TrText(views[0].LastResult);

    // A refused key, and a record that cannot be written: no label.
    labelled.clear();
    Query("DELETE FROM record");
    Query("DELETE FROM binding");
    Query("DELETE FROM worklist");
    RunOne({"key refused", {{"AT+DSCADDR", {{5, "ERROR\r\n"}}}}, false, RunResult::Failed, RowFate::Returned, "", "", ""},
           withLabels);
    EXPECT_TRUE(labelled.empty());
    Query("DELETE FROM record");
    Query("DELETE FROM worklist");
    Query("CREATE TRIGGER no_record BEFORE INSERT ON record BEGIN SELECT RAISE(FAIL, 'disk full'); END");
    StationDb db;
    ASSERT_TRUE(OpenWithOneRow(db));
    sent.clear();
    {
        auto project = std::make_unique<Project>();
        StationSettings settings;
        settings.DbTarget = Target();
        settings.StationName = "s";
        settings.Slots = {{"A", "/dev/null"}};
        settings.Fast = true;
        settings.Count = 1;
        withLabels(settings);
        FakeWaiter* clock = nullptr;
        Station station(
            *project, settings,
            [&](const StationSlot&) {
                auto fake = std::make_unique<FakeTransport>();
                fake->Clock = clock;
                fake->Default = {{5, "OK\r\n"}};
                fake->On("+++++", {{5, "4G DTU Enter Config Mode OK\r\n"}});
                fake->On("AT+MINFO", {{5, Info}});
                return fake;
            },
            [&] {
                auto waiter = std::make_unique<FakeWaiter>();
                clock = waiter.get();
                return waiter;
            });
        const Result<> started = station.Start();
        ASSERT_TRUE(started) << Chinese(started.Error());
        station.Wait();
        EXPECT_EQ(station.Views()[0].Phase, SlotPhase::Failed);
        EXPECT_NE(Chinese(station.Views()[0].Reason).find("无法写入记录"), std::string::npos) << Chinese(station.Views()[0].Reason);
    }
    EXPECT_TRUE(labelled.empty());
}

// 扫描核对 IMEI: the scanned IMEI must be the unit's, or the unit fails after
// AT+MINFO, before a row is reserved and before anything of the configuration
// is sent; a check digit that is wrong is refused when scanned.
TEST_P(SlotTest, ScannedImeiMustBeTheUnits)
{
    const auto scanCheck = [](StationSettings& s) { s.ScanCheck = true; };
    struct Case {
        std::string Scanned;
        RunResult Result;
        std::string Reason;
        std::string LastSent, RowState;
    };
    const std::vector<Case> cases = {
        {"861234567890127", RunResult::Succeeded, "", "AT+SETBADDR", "used"},
        {"490154203237518", RunResult::Failed, "标签 IMEI 与设备不符：扫描 490154203237518 设备 861234567890127",
         "AT+MINFO", "free"},
    };
    {
        StationDb db;
        const Result<> opened = db.Open(Target());
        ASSERT_TRUE(opened) << Chinese(opened.Error());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scanned);
        Query("DELETE FROM record");
        Query("DELETE FROM binding");
        Query("DELETE FROM worklist");
        const UnitRecord r = RunOne({"scan", {}, false, c.Result, RowFate::None, "", "", ""}, scanCheck, [&](Station& s) {
            const Result<> taken = s.Scan("A", c.Scanned);
            EXPECT_TRUE(taken) << Chinese(taken.Error());
        });
        EXPECT_EQ(r.Result, c.Result);
        EXPECT_EQ(r.Reason, c.Reason);
        EXPECT_TRUE(sent.back().starts_with(c.LastSent)) << sent.back();
        EXPECT_EQ(r.RowId, c.Result == RunResult::Succeeded ? r.RowId : 0);
        EXPECT_EQ(Query("SELECT state FROM worklist"), std::vector<std::string>{c.RowState});
    }

    StationSettings settings;
    settings.Slots = {{"A", "/dev/null"}};
    Station station(Project(), settings);
    Result<> taken = station.Scan("A", "861234567890123");
    EXPECT_FALSE(taken);
    EXPECT_EQ(Chinese(taken.Error()), "扫描的 IMEI 861234567890123 校验位不对，请重新扫描");
    taken = station.Scan("A", "86123456789012");
    EXPECT_FALSE(taken);
    EXPECT_EQ(Chinese(taken.Error()), "扫描的“86123456789012”不是 15 位数字的 IMEI");
    taken = station.Scan("B", "861234567890127");
    EXPECT_FALSE(taken);
    EXPECT_EQ(Chinese(taken.Error()), "没有名为 B 的槽位");
    EXPECT_TRUE(station.Scan("A", "861234567890127"));
    EXPECT_EQ(station.Views()[0].Scanned, "861234567890127");
}

TEST(ImeiCheckDigit, IsLuhns)
{
    for (const char* good : {"490154203237518", "861234567890127", "000000000000000", "356938035643809"})
        EXPECT_TRUE(ImeiCheckDigitValid(good)) << good;
    for (const char* bad : {"490154203237519", "861234567890123", "86123456789012", "8612345678901270", "86123456789012a", ""})
        EXPECT_FALSE(ImeiCheckDigitValid(bad)) << bad;
}

// A slot that cannot start (another station holds it) shows why, naming the
// lock, and counts as a failure in the totals.
TEST_P(SlotTest, SlotThatCannotStartCountsAsFailed)
{
    StationDb holder;
    const Result<> opened = holder.Open(Target());
    ASSERT_TRUE(opened) << Chinese(opened.Error());
    ASSERT_TRUE(holder.ClaimOwner("s/A"));
    StationSettings settings;
    settings.DbTarget = Target();
    settings.StationName = "s";
    settings.Slots = {{"A", "/dev/null"}};
    settings.Count = 1;
    const auto project = std::make_unique<Project>();
    Station station(*project, settings, [](const StationSlot&) { return std::make_unique<FakeTransport>(); });
    const Result<> started = station.Start();
    ASSERT_TRUE(started) << Chinese(started.Error());
    station.Wait();
    const std::vector<SlotView> shown = station.Views();
    EXPECT_EQ(shown[0].Phase, SlotPhase::Failed);
    EXPECT_NE(Chinese(shown[0].Reason).find(".lock"), std::string::npos) << Chinese(shown[0].Reason);
    EXPECT_EQ(Chinese(TotalsText(station.Totals())), "通过 0，失败 1，未完成 0");
}

// A slot's port given as a path from the working folder opens from anywhere; a
// bare name stays the system's port name.
TEST(StationSlots, RelativePathsFromTheWorkingFolder)
{
    const Result<std::vector<StationSlot>> parsed = ParseStationSlots({"A=t0/A", "B=/dev/ttyUSB0", "C=ttyUSB1"});
    ASSERT_TRUE(parsed) << Chinese(parsed.Error());
    EXPECT_EQ((*parsed)[0].Port, QDir::current().absoluteFilePath(QStringLiteral("t0/A")).toStdString());
    EXPECT_EQ((*parsed)[1].Port, "/dev/ttyUSB0");
    EXPECT_EQ((*parsed)[2].Port, "ttyUSB1");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SlotTest, ::testing::Values(Backend::Sqlite), BackendName);

} // namespace
