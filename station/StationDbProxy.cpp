// StationDb in the programs: every call goes to a connection of the database
// module, loaded at the first database (StationDbModule.h).
#include "DbFile.h"

#include "LoadModule.h"
#include "StationDbModule.h"

namespace {

// Gives the module's library, or null when it could not be loaded. The static keeps a null as
// well, so a failed load is not tried again before the program restarts.
StationDbLibrary* Library()
{
    // Once for the whole run, whichever thread opens the first database.
    static StationDbLibrary* const library = []() -> StationDbLibrary* {
        using Entry = StationDbLibrary* (*)();
        const ModuleEntry entry =
            LoadModule(DTU_STATION_DB_MODULE_NAME, DTU_STATION_DB_MODULE_BUILT, {}, "dtu_station_db_version",
                       StationDbModuleVersion, "dtu_station_db_library");
        if (!entry)
            return nullptr;
        // The loader gives an untyped entry, so this cast must match the signature of
        // dtu_station_db_library; the compiler can't check that the two agree.
        StationDbLibrary* loaded = reinterpret_cast<Entry>(entry)();
        // Set before the pointer is handed out, so that no connection can make a text before the
        // translation is in place.
        loaded->UseTranslation(CoreText);
        return loaded;
    }();
    return library;
}

} // namespace

StationDb::StationDb() = default;

StationDb::~StationDb() = default;

bool StationDb::Open(const std::string& target, std::string& error)
{
    // The previous connection goes first. If the module is then missing, no old connection is left
    // behind that later calls could still reach.
    backend_.reset();
    // Taken from the target alone, so it is set even when no module can be loaded.
    postgres_ = IsPostgresUrl(target);
    if (StationDbLibrary* library = Library())
        backend_ = library->NewConnection();
    if (!backend_) {
        error = CoreText("无法打开数据库 %1：找不到数据库模块", {ShownDbTarget(target)});
        error_ = error;
        return false;
    }
    // The backend is kept when its Open fails; later calls then still go to it and bring back its
    // own error, rather than the failed value of Forward.
    const bool opened = backend_->Open(target, error);
    error_ = backend_->LastError();
    return opened;
}

namespace {

// A call of the connection, its error kept where LastError() finds it; failed
// without a connection.
template <typename Result, typename Call>
Result Forward(const std::unique_ptr<StationDbBackend>& backend, std::string& error, Result failed, Call call)
{
    // The error is left as it was, so the reason given by a failed Open stays readable after
    // further calls.
    if (!backend)
        return failed;
    // The call has to run before LastError is read, since the text belongs to the latest call. It
    // is copied after a success too, replacing what an earlier failure left.
    Result result = call(*backend);
    error = backend->LastError();
    return result;
}

} // namespace

int StationDb::Import(const std::vector<WorkItem>& items, bool skipKnown, std::vector<SheetProblem>& problems)
{
    // The failed value is -1 because 0 is a valid count: nothing had to be added. Without a
    // connection the problems list stays untouched.
    return Forward<int>(backend_, error_, -1,
        [&](StationDbBackend& b) { return b.Import(items, skipKnown, problems); });
}

std::optional<WorkItem> StationDb::Reserve(const std::string& owner, const std::string& imei, bool newIdentity)
{
    // No row is also what comes back without a connection, so an empty result alone does not prove
    // that the worklist is used up.
    return Forward<std::optional<WorkItem>>(backend_, error_, std::nullopt,
        [&](StationDbBackend& b) { return b.Reserve(owner, imei, newIdentity); });
}

bool StationDb::MarkKeySent(int64_t rowId)
{
    return Forward<bool>(backend_, error_, false, [&](StationDbBackend& b) { return b.MarkKeySent(rowId); });
}

bool StationDb::Finish(const UnitRecord& record)
{
    return Forward<bool>(backend_, error_, false, [&](StationDbBackend& b) { return b.Finish(record); });
}

bool StationDb::ClaimOwner(const std::string& owner)
{
    return Forward<bool>(backend_, error_, false, [&](StationDbBackend& b) { return b.ClaimOwner(owner); });
}

int StationDb::ReleaseStale(const std::string& owner)
{
    return Forward<int>(backend_, error_, -1, [&](StationDbBackend& b) { return b.ReleaseStale(owner); });
}

std::optional<WorklistCounts> StationDb::Counts()
{
    return Forward<std::optional<WorklistCounts>>(backend_, error_, std::nullopt,
        [&](StationDbBackend& b) { return b.Counts(); });
}

bool StationDb::NoteLabel(const std::string& station, const std::string& slot, const std::string& note)
{
    return Forward<bool>(backend_, error_, false, [&](StationDbBackend& b) { return b.NoteLabel(station, slot, note); });
}

std::optional<std::vector<UnitRecord>> StationDb::Records(int newest)
{
    // Without a connection the result is nullopt, which differs from an empty vector, a database
    // with no records.
    return Forward<std::optional<std::vector<UnitRecord>>>(backend_, error_, std::nullopt,
        [&](StationDbBackend& b) { return b.Records(newest); });
}
