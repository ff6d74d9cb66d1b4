// One slot's run of a unit against a scripted device, in no wall time: what it
// sends in which order, and what becomes of the row and the record.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <memory>

#include "CoreText.h"
#include "DbTarget.h"
#include "FakeTransport.h"
#include "FakeWaiter.h"
#include "Station.h"

namespace {

const char* const Info = "IMEI:861234567890123\r\nOK\r\n";

// A fake whose commands outlive it, for the test to read after the run.
struct KeptFake : FakeTransport {
    std::vector<std::string>* Out = nullptr;
    ~KeptFake() override { *Out = Written; }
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
    UnitRecord RunOne(const Script& s)
    {
        StationDb db;
        std::string error;
        EXPECT_TRUE(db.Open(Target(), error)) << error;
        std::vector<SheetProblem> problems;
        WorkItem item;
        item.DeviceID = "DTU-1";
        item.DeviceKey = "k1";
        EXPECT_EQ(db.Import({item}, false, problems), 1);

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
        FakeWaiter* clock = nullptr;
        Station station(
            *project, settings,
            [&](const StationSlot&) {
                auto fake = std::make_unique<KeptFake>();
                fake->Out = &sent;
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
        EXPECT_TRUE(station.Start(error)) << error;
        station.Wait();
        views = station.Views();
        const std::optional<std::vector<UnitRecord>> records = db.Records();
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
        std::string error;
        ASSERT_TRUE(db.Open(Target(), error)) << error;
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

// The record keeps the reason in Chinese whatever the language; the slot shows it
// in the program's.
TEST_P(SlotTest, RecordKeepsTheChineseTheSlotShowsTheLanguage)
{
    SetCoreTranslation([](const char* chinese) { return "EN:" + std::string(chinese); });
    const UnitRecord r = RunOne(
        {"key refused", {{"AT+DSCADDR", {{5, "ERROR\r\n"}}}}, false, RunResult::Failed, RowFate::Returned, "", "", ""});
    SetCoreTranslation(nullptr);
    const std::string chinese = "第 2/7 条命令 AT+DSCADDR@iot.example.com,1883,DTU-1,***,20：设备拒绝（返回 ERROR）";
    EXPECT_EQ(r.Reason, chinese);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].ReasonChinese, chinese);
    EXPECT_EQ(views[0].LastResultChinese, "失败：" + chinese);
    EXPECT_EQ(views[0].Reason,
              "EN:第 2/7 条命令 AT+DSCADDR@iot.example.com,1883,DTU-1,***,20：EN:设备拒绝（返回 ERROR）");
    EXPECT_EQ(views[0].LastResult, "EN:失败：" + views[0].Reason);
}

// A slot that cannot start (another station holds it) shows why, naming the
// lock, and counts as a failure in the totals.
TEST_P(SlotTest, SlotThatCannotStartCountsAsFailed)
{
    StationDb holder;
    std::string error;
    ASSERT_TRUE(holder.Open(Target(), error)) << error;
    ASSERT_TRUE(holder.ClaimOwner("s/A"));
    StationSettings settings;
    settings.DbTarget = Target();
    settings.StationName = "s";
    settings.Slots = {{"A", "/dev/null"}};
    settings.Count = 1;
    const auto project = std::make_unique<Project>();
    Station station(*project, settings, [](const StationSlot&) { return std::make_unique<FakeTransport>(); });
    ASSERT_TRUE(station.Start(error)) << error;
    station.Wait();
    const std::vector<SlotView> shown = station.Views();
    EXPECT_EQ(shown[0].Phase, SlotPhase::Failed);
    EXPECT_NE(shown[0].Reason.find(".lock"), std::string::npos) << shown[0].Reason;
    EXPECT_EQ(TotalsText(station.Totals()), "通过 0，失败 1，未完成 0");
}

// A slot's port given as a path from the working folder opens from anywhere; a
// bare name stays the system's port name.
TEST(StationSlots, RelativePathsFromTheWorkingFolder)
{
    std::vector<StationSlot> parsed;
    std::string error;
    ASSERT_TRUE(ParseStationSlots({"A=t0/A", "B=/dev/ttyUSB0", "C=ttyUSB1"}, parsed, error)) << error;
    EXPECT_EQ(parsed[0].Port, QDir::current().absoluteFilePath(QStringLiteral("t0/A")).toStdString());
    EXPECT_EQ(parsed[1].Port, "/dev/ttyUSB0");
    EXPECT_EQ(parsed[2].Port, "ttyUSB1");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SlotTest, ::testing::Values(Backend::Sqlite), BackendName);

} // namespace
