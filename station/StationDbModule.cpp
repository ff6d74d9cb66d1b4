// The database module itself: the connection of StationDb.cpp, built here under
// the name SqlStationDb, behind the interface the programs call.
#include "StationDbModule.h"

namespace {

// Adapts one StationDb to the interface by plain forwarding: arguments, return values and the
// failure text pass through unchanged, so a rule of the database belongs in StationDb and not
// here. A new call has to be added both to the interface and to this class.
class Connection : public StationDbBackend {
public:
    bool Open(const std::string& target, std::string& error) override { return db_.Open(target, error); }
    bool IsPostgres() const override { return db_.IsPostgres(); }
    std::string LastError() const override { return db_.LastError(); }
    int Import(const std::vector<WorkItem>& items, bool skipKnown, std::vector<SheetProblem>& problems) override
    {
        return db_.Import(items, skipKnown, problems);
    }
    std::optional<WorkItem> Reserve(const std::string& owner, const std::string& imei, bool newIdentity) override
    {
        return db_.Reserve(owner, imei, newIdentity);
    }
    bool MarkKeySent(int64_t rowId) override { return db_.MarkKeySent(rowId); }
    bool Finish(const UnitRecord& record) override { return db_.Finish(record); }
    bool ClaimOwner(const std::string& owner) override { return db_.ClaimOwner(owner); }
    int ReleaseStale(const std::string& owner) override { return db_.ReleaseStale(owner); }
    std::optional<WorklistCounts> Counts() override { return db_.Counts(); }
    bool NoteLabel(const std::string& station, const std::string& slot, const std::string& note) override
    {
        return db_.NoteLabel(station, slot, note);
    }
    std::optional<std::vector<UnitRecord>> Records(int newest) override { return db_.Records(newest); }

private:
    // Held by value, so each Connection has its own database object and destroying the backend
    // destroys it too.
    StationDb db_;  // SqlStationDb here
};

// Makes connections that share nothing with one another through this class; each one belongs to
// the caller by unique_ptr.
class Library : public StationDbLibrary {
public:
    std::unique_ptr<StationDbBackend> NewConnection() override { return std::make_unique<Connection>(); }
    void UseTranslation(CoreTranslation translate) override { SetCoreTranslation(translate); }
};

} // namespace

extern "C" {

// Exported under C names, so that the loader finds them whatever the compiler.
int dtu_station_db_version()
{
    // The number is compiled into the module, while the program passes its own copy of the
    // constant to the loader.
    return StationDbModuleVersion;
}

StationDbLibrary* dtu_station_db_library()
{
    // Built at the first call and owned by the module. The caller gets a plain pointer and can't
    // delete it, as the interface's destructor is protected.
    static Library library;
    return &library;
}

}
