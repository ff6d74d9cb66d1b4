// The station's database on SQLite and on PostgreSQL: the worklist's import,
// the reservation of rows, what becomes of them, and the schema's own guards.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "DbTarget.h"
#include "StationDb.h"
#include "TrafficLog.h"

namespace {

using Rows = std::vector<std::string>;

WorkItem Item(const std::string& id, const std::string& key, int line = 0)
{
    WorkItem w;
    w.DeviceID = id;
    w.DeviceKey = key;
    w.Line = line;
    return w;
}

// The number a step gave, or -1 when it failed.
int Count(const Result<int>& counted)
{
    return counted ? *counted : -1;
}

// A reservation that must not fail: the row, or none when the worklist is used up.
std::optional<WorkItem> Reserve(StationDb& db, const std::string& owner, const std::string& imei, bool newIdentity)
{
    Result<std::optional<WorkItem>> item = db.Reserve(owner, imei, newIdentity);
    EXPECT_TRUE(item) << Chinese(item.Error());
    return item ? std::move(*item) : std::nullopt;
}

UnitRecord Unit(const WorkItem& item, const std::string& imei, RunResult result, RowFate fate)
{
    UnitRecord r;
    r.Time = LocalTimeWithOffset();
    r.Station = "s";
    r.Slot = "A";
    r.Port = "/dev/ttyUSB0";
    r.Imei = imei;
    r.DeviceID = item.DeviceID;
    r.RowId = item.Id;
    r.Result = result;
    r.Fate = fate;
    return r;
}

class StationDbTest : public DbFixture {
protected:
    void Open(StationDb& db)
    {
        const Result<> opened = db.Open(Target());
        ASSERT_TRUE(opened) << Chinese(opened.Error());
    }

    void Fill(StationDb& db, int count)
    {
        std::vector<WorkItem> items;
        for (int i = 1; i <= count; ++i)
            items.push_back(Item("DTU-" + std::to_string(i), "key-" + std::to_string(i), i + 1));
        std::vector<SheetProblem> problems;
        ASSERT_EQ(Count(db.Import(items, false, problems)), count);
    }
};

TEST_P(StationDbTest, ImportIsAllOrNothing)
{
    StationDb db;
    Open(db);
    Fill(db, 2);
    std::vector<SheetProblem> problems;
    EXPECT_EQ(Count(db.Import({Item("DTU-3", "k", 2), Item("DTU-2", "other", 3)}, false, problems)), -1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Row, 3);
    EXPECT_EQ(problems[0].Column, "DeviceID");
    EXPECT_EQ(Query("SELECT count(*) FROM worklist"), Rows{"2"});

    // A station given the file again takes only what is new, unless a row changed.
    problems.clear();
    EXPECT_EQ(Count(db.Import({Item("DTU-2", "key-2"), Item("DTU-3", "k")}, true, problems)), 1);
    EXPECT_EQ(Count(db.Import({Item("DTU-2", "changed", 4)}, true, problems)), -1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Row, 4);
    EXPECT_EQ(Query("SELECT device_id FROM worklist ORDER BY id"), (Rows{"DTU-1", "DTU-2", "DTU-3"}));
    EXPECT_EQ(Query("SELECT version FROM schema_version"), Rows{std::to_string(StationDb::SchemaVersion)});
}

// Given back, burnt, used; a unit that holds an identity gets it again.
TEST_P(StationDbTest, RowsAreGivenBackBurntOrUsed)
{
    StationDb db;
    Open(db);
    Fill(db, 3);
    std::optional<WorkItem> first = Reserve(db, "s/A", "860000000000001", false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->DeviceID, "DTU-1");
    EXPECT_EQ(Query("SELECT state, owner FROM worklist WHERE id = " + std::to_string(first->Id)), Rows{"reserved|s/A"});
    ASSERT_TRUE(db.Finish(Unit(*first, "860000000000001", RunResult::Failed, RowFate::Returned)));

    std::optional<WorkItem> again = Reserve(db, "s/A", "860000000000002", false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Id, first->Id);
    ASSERT_TRUE(db.MarkKeySent(again->Id));
    ASSERT_TRUE(db.Finish(Unit(*again, "860000000000002", RunResult::Stopped, RowFate::Burnt)));

    std::optional<WorkItem> second = Reserve(db, "s/A", "860000000000003", false);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->DeviceID, "DTU-2");
    ASSERT_TRUE(db.Finish(Unit(*second, "860000000000003", RunResult::Succeeded, RowFate::Used)));

    const std::optional<WorkItem> reflash = Reserve(db, "s/B", "860000000000003", false);
    ASSERT_TRUE(reflash);
    EXPECT_TRUE(reflash->Reflash);
    EXPECT_EQ(reflash->DeviceID, "DTU-2");
    EXPECT_EQ(reflash->DeviceKey, "key-2");
    ASSERT_TRUE(db.Finish(Unit(*reflash, "860000000000003", RunResult::Succeeded, RowFate::Kept)));
    const std::optional<WorkItem> fresh = Reserve(db, "s/B", "860000000000003", true);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->DeviceID, "DTU-3");
    EXPECT_FALSE(fresh->Reflash);
    ASSERT_TRUE(db.Finish(Unit(*fresh, "860000000000003", RunResult::Failed, RowFate::Returned)));

    EXPECT_EQ(Query("SELECT device_id, state FROM worklist ORDER BY id"),
              (Rows{"DTU-1|burnt", "DTU-2|used", "DTU-3|free"}));
    EXPECT_EQ(Query("SELECT device_id, result, row_fate FROM record ORDER BY id"),
              (Rows{"DTU-1|失败|returned", "DTU-1|已停止|burnt", "DTU-2|成功|used", "DTU-2|成功|kept",
                    "DTU-3|失败|returned"}));
    EXPECT_EQ(Query("SELECT device_id, imei FROM binding"), Rows{"DTU-2|860000000000003"});
}

// The schema itself refuses a second IMEI for a DeviceID that succeeded, and a
// success without its binding, whatever writes the rows.
TEST_P(StationDbTest, SchemaBindsADeviceIdToOneImei)
{
    StationDb db;
    Open(db);
    Fill(db, 1);
    std::optional<WorkItem> row = Reserve(db, "s/A", "860000000000001", false);
    ASSERT_TRUE(row);
    ASSERT_TRUE(db.Finish(Unit(*row, "860000000000001", RunResult::Succeeded, RowFate::Used)));
    EXPECT_FALSE(db.Finish(Unit(*row, "860000000000002", RunResult::Succeeded, RowFate::Kept)));

    std::string error;
    const std::string insert = "INSERT INTO record (time, station, slot, port, imei, device_id, result, seconds,"
                               " bound_device_id, bound_imei) VALUES ('t', 's', 'A', 'p', '860000000000002',"
                               " 'DTU-1', '成功', 1, ";
    for (const std::string& tail : {std::string("'DTU-1', '860000000000002')"), std::string("NULL, NULL)")}) {
        error.clear();
        Query(insert + tail, &error);
        EXPECT_FALSE(error.empty()) << tail;
    }
    EXPECT_EQ(Query("SELECT count(*) FROM record WHERE result = '成功'"), Rows{"1"});
    EXPECT_EQ(Query("SELECT imei FROM binding WHERE device_id = 'DTU-1'"), Rows{"860000000000001"});
}

// Rows a killed station left reserved: burnt when the key may have gone out.
TEST_P(StationDbTest, StaleReservationsAreSettledAtStart)
{
    StationDb db;
    Open(db);
    Fill(db, 3);
    const std::optional<WorkItem> a = Reserve(db, "s/A", "860000000000001", false);
    const std::optional<WorkItem> b = Reserve(db, "s/B", "860000000000002", false);
    const std::optional<WorkItem> c = Reserve(db, "other/A", "860000000000003", false);
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(db.MarkKeySent(b->Id));
    EXPECT_EQ(Count(db.ReleaseStale("s/A")), 1);
    EXPECT_EQ(Count(db.ReleaseStale("s/B")), 1);
    EXPECT_EQ(Query("SELECT device_id, state FROM worklist ORDER BY id"),
              (Rows{"DTU-1|free", "DTU-2|burnt", "DTU-3|reserved"}));
    const Result<WorklistCounts> counts = db.Counts();
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->Free, 1);
    EXPECT_EQ(counts->Burnt, 1);
    EXPECT_EQ(counts->Reserved, 1);
}

// A second station of the same name and slot is refused while the first runs,
// and gets the slot once the first has gone.
TEST_P(StationDbTest, OneHolderPerSlot)
{
    auto first = std::make_unique<StationDb>();
    Open(*first);
    ASSERT_TRUE(first->ClaimOwner("s/A"));
    StationDb second;
    Open(second);
    const Result<> refused = second.ClaimOwner("s/A");
    EXPECT_FALSE(refused);
    EXPECT_NE(Chinese(refused.Error()).find("s/A"), std::string::npos) << Chinese(refused.Error());
    EXPECT_TRUE(second.ClaimOwner("s/B"));
    first.reset();
    // A server lets a session's lock go once it has seen the connection close,
    // which a loaded machine may take a moment to do.
    Result<> again = second.ClaimOwner("s/A");
    for (int i = 0; !again && i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        again = second.ClaimOwner("s/A");
    }
    EXPECT_TRUE(again) << Chinese(again.Error());
}

// A lock file that a power cut left empty or half written holds nothing: no live
// process has it. A refusal names the file to look at.
TEST_P(StationDbTest, LeftLockFileIsTakenOver)
{
    if (GetParam() != Backend::Sqlite)
        GTEST_SKIP() << "PostgreSQL's slots are held by the server";
    const std::string hash =
        QCryptographicHash::hash("s/A", QCryptographicHash::Sha256).toHex().left(16).toStdString();
    const std::string lock = Target() + "." + hash + ".lock";
    for (const std::string& left : {std::string(), std::string("\x01\xFF garbled\n", 11)}) {
        std::ofstream(lock, std::ios::binary) << left;
        StationDb db;
        Open(db);
        const Result<> claimed = db.ClaimOwner("s/A");
        ASSERT_TRUE(claimed) << Chinese(claimed.Error());
        StationDb other;
        Open(other);
        const Result<> refused = other.ClaimOwner("s/A");
        EXPECT_FALSE(refused);
        EXPECT_NE(Chinese(refused.Error()).find(lock), std::string::npos) << Chinese(refused.Error());
    }
}

// Eight connections taking rows at once: every row goes to exactly one.
TEST_P(StationDbTest, ConcurrentReservationsNeverShareARow)
{
    {
        StationDb db;
        Open(db);
        Fill(db, 40);
    }
    std::vector<std::vector<int64_t>> taken(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < taken.size(); ++t)
        threads.emplace_back([&, t] {
            StationDb db;
            if (!db.Open(Target()))
                return;
            for (;;) {
                const Result<std::optional<WorkItem>> item =
                    db.Reserve("s/" + std::to_string(t), "8600000000000" + std::to_string(10 + t), true);
                if (!item || !*item)
                    break;
                taken[t].push_back((*item)->Id);
            }
        });
    for (std::thread& t : threads)
        t.join();
    std::vector<int64_t> all;
    for (const auto& ids : taken)
        all.insert(all.end(), ids.begin(), ids.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), 40u);
    EXPECT_EQ(std::set<int64_t>(all.begin(), all.end()).size(), all.size());
}

TEST_P(StationDbTest, NewerSchemaIsRefused)
{
    {
        StationDb db;
        Open(db);
    }
    Query("UPDATE schema_version SET version = 99");
    StationDb db;
    const Result<> opened = db.Open(Target());
    EXPECT_FALSE(opened);
    EXPECT_NE(Chinese(opened.Error()).find("结构版本 99"), std::string::npos) << Chinese(opened.Error());
}

INSTANTIATE_TEST_SUITE_P(Backends, StationDbTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

} // namespace
