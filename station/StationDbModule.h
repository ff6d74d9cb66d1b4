#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CoreText.h"
#include "StationDb.h"

// The station's database on Qt SQL lives in a module of its own, loaded when the
// first database is opened: a program that never opens one never loads Qt SQL.
// StationDb hands every call to the module's connection.
class StationDbBackend {
public:
    virtual ~StationDbBackend() = default;
    virtual bool Open(const std::string& target, std::string& error) = 0;
    virtual bool IsPostgres() const = 0;
    virtual std::string LastError() const = 0;
    virtual int Import(const std::vector<WorkItem>& items, bool skipKnown, std::vector<SheetProblem>& problems) = 0;
    virtual std::optional<WorkItem> Reserve(const std::string& owner, const std::string& imei, bool newIdentity) = 0;
    virtual bool MarkKeySent(int64_t rowId) = 0;
    virtual bool Finish(const UnitRecord& record) = 0;
    virtual bool ClaimOwner(const std::string& owner) = 0;
    virtual int ReleaseStale(const std::string& owner) = 0;
    virtual std::optional<WorklistCounts> Counts() = 0;
    virtual bool NoteLabel(const std::string& station, const std::string& slot, const std::string& note) = 0;
    virtual std::optional<std::vector<UnitRecord>> Records(int newest) = 0;
};

class StationDbLibrary {
public:
    // A connection of its own, not yet open.
    virtual std::unique_ptr<StationDbBackend> NewConnection() = 0;
    // The module's texts for people go through the program's translation.
    virtual void UseTranslation(CoreTranslation translate) = 0;

protected:
    ~StationDbLibrary() = default;
};

// The module's interface; a module built against another one is refused.
constexpr int StationDbModuleVersion = 2;
