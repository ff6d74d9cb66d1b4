#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Message.h"
#include "StationDb.h"

// The station's database on Qt SQL lives in a module of its own, loaded when the
// first database is opened: a program that never opens one never loads Qt SQL.
// StationDb hands every call to the module's connection.
class StationDbBackend {
public:
    virtual ~StationDbBackend() = default;
    virtual bool Open(const std::string& target, Message& error) = 0;
    virtual bool IsPostgres() const = 0;
    virtual Message LastError() const = 0;
    virtual int Import(const std::vector<WorkItem>& items, bool skipKnown, std::vector<SheetProblem>& problems) = 0;
    virtual std::optional<WorkItem> Reserve(const std::string& owner, const std::string& imei, bool newIdentity) = 0;
    virtual bool MarkKeySent(int64_t rowId) = 0;
    virtual bool Finish(const UnitRecord& record) = 0;
    virtual bool ClaimOwner(const std::string& owner) = 0;
    virtual int ReleaseStale(const std::string& owner) = 0;
    virtual std::optional<WorklistCounts> Counts() = 0;
    virtual std::optional<std::vector<UnitRecord>> Records() = 0;
};

class StationDbLibrary {
public:
    // A connection of its own, not yet open.
    virtual std::unique_ptr<StationDbBackend> NewConnection() = 0;

protected:
    ~StationDbLibrary() = default;
};

// The module's interface; a module built against another one is refused.
constexpr int StationDbModuleVersion = 1;
