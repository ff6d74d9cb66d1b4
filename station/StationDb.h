#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Result.h"
#include "SheetRows.h"

// One device identity of the worklist: its DeviceID, its key and any other
// settable parameters (NAME, value), all UTF-8.
struct WorkItem {
    int64_t Id = 0;
    std::string DeviceID;
    std::string DeviceKey;
    std::vector<std::pair<std::string, std::string>> Settings;
    int Line = 0;          // the file's row, on import
    bool Reflash = false;  // given again to the unit that already holds it
};

enum class RunResult { Succeeded, Failed, Stopped };

// What became of the worklist row a run took.
enum class RowFate {
    None,      // the run took no row
    Used,      // the download succeeded
    Returned,  // given back: the key never reached the device
    Burnt,     // the device may hold the key: never given out again
    Kept,      // a re-flash of the unit that holds it: stays as it was
};

// One run of one unit, as recorded. The key itself is never stored here.
struct UnitRecord {
    std::string Time;  // ISO 8601 with offset
    std::string Station, Slot, Port, Imei, DeviceID;
    int64_t RowId = 0;
    RunResult Result = RunResult::Failed;
    RowFate Fate = RowFate::None;
    int FailedNumber = 0;       // 1-based command number; 0 for none
    std::string FailedCommand;  // the key masked
    std::string Reason;         // what happened, for the operator
    double Seconds = 0;
    std::string ProjectSha256, ProjectName, ToolVersion;
    std::string Info;       // AT+MINFO's reply on one line
    std::string KeySha256;  // of the key bytes as sent
};

struct WorklistCounts {
    int Free = 0, Reserved = 0, Used = 0, Burnt = 0;
};

// The station's database: worklist, bindings of DeviceIDs to IMEIs and the run
// record. SQLite for a path, PostgreSQL for a postgresql:// URL, through the same
// statements. One object is one connection, used by the thread that opened it.
class HeldFileLock;
class QSqlError;

class StationDb {
public:
    StationDb();
    ~StationDb();
    StationDb(const StationDb&) = delete;
    StationDb& operator=(const StationDb&) = delete;

    static constexpr int SchemaVersion = 1;

    // Opens, creating or upgrading the schema.
    Result<> Open(const std::string& target);
    bool IsPostgres() const { return postgres_; }

    // Adds the items, all or none: a DeviceID already in the database is a
    // problem, unless skipKnown and it is there with the same key and settings.
    // Returns the number added; a failure with the problems filled (the first
    // one as its reason), or with the database's error and no problem.
    Result<int> Import(const std::vector<WorkItem>& items, bool skipKnown, std::vector<SheetProblem>& problems);

    // For a unit: the row its IMEI already succeeded with (unless newIdentity),
    // else the first free row, reserved for owner in one transaction. No row
    // when the worklist has none free.
    Result<std::optional<WorkItem>> Reserve(const std::string& owner, const std::string& imei, bool newIdentity);
    // The key is about to go to the device: from now on the row is burnt unless
    // the device refuses it.
    Result<> MarkKeySent(int64_t rowId);
    // Records the run and settles its row (used, given back or burnt) in one
    // transaction; a success binds the DeviceID to the IMEI.
    Result<> Finish(const UnitRecord& record);
    // Holds owner (a station's slot) for as long as this connection lives, so
    // that a second station of the same name and slot is refused rather than
    // releasing rows the first one is using. A killed holder lets go by itself.
    Result<> ClaimOwner(const std::string& owner);
    // Rows an earlier run of owner left reserved (killed): burnt if their key
    // may have gone out, else free. Returns how many. Only after ClaimOwner.
    Result<int> ReleaseStale(const std::string& owner);

    // A note on the last record of owner's station and slot, a passed unit's:
    // what became of its label, made after the record was committed.
    Result<> NoteLabel(const std::string& station, const std::string& slot, const std::string& note);

    Result<WorklistCounts> Counts();
    // Every record, oldest first; with newest, only the last that many.
    Result<std::vector<UnitRecord>> Records(int newest = 0);

private:
    Result<> Exec(const std::string& sql);
    Result<> Begin();
    Result<> Commit();
    void Rollback();
    // Rolls the transaction back after a failed step and gives that step's reason.
    Failure RolledBack(Message why);
    Result<> CreateOrUpgrade();
    Result<> EnableWal();
    Message ErrorText(const QSqlError& error) const;

    std::string name_;
    std::string target_;
    std::unique_ptr<HeldFileLock> ownerLock_;  // SQLite: a lock file beside the database
    bool postgres_ = false;
    bool open_ = false;
};

// The database path or URL as the user may see it: a URL's password left out.
std::string ShownDbTarget(const std::string& target);
// A PostgreSQL URL rather than a SQLite file's path.
bool IsPostgresUrl(const std::string& target);
