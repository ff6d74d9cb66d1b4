#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DbFile.h"
#include "Project.h"
#include "ProjectCheck.h"
#include "Result.h"
#include "StationDb.h"
#include "Transport.h"
#include "Waiter.h"

class QThread;

// The version of the tool, as the record names it.
const char* StationToolVersion();

struct StationSlot {
    std::string Name;
    std::string Port;
};

// A passed unit's label, made after its record is committed, or why it was not.
using LabelStep = std::function<Result<>(const UnitRecord& record)>;

struct StationSettings {
    std::string DbTarget;
    std::string StationName;
    std::vector<StationSlot> Slots;
    std::string PortParams = "9600,N,8,1";  // baud,parity,data bits,stop bits
    bool Fast = false;
    int GapMs = 0;
    bool Reboot = false;
    bool NewIdentity = false;
    int Count = 0;    // units to take before the station ends; 0: until stopped
    int PollMs = 100;  // how often a slot looks for its port
    // Each unit's IMEI must equal the one scanned off its label for the slot.
    bool ScanCheck = false;
    LabelStep Label;  // none: no labels
    std::string ProjectSha256, ProjectName;
    std::string ToolVersion = StationToolVersion();
};

enum class SlotPhase {
    Waiting,      // for a unit to be plugged in
    Entering,     // config mode
    Identifying,  // AT+MINFO
    Scanning,     // waiting for the unit's label to be scanned
    Downloading,
    Rebooting,
    Passed,
    Failed,
    Stopped,
};

// What a slot shows: the phase, its unit and the last result.
struct SlotView {
    std::string Name, Port;
    SlotPhase Phase = SlotPhase::Waiting;
    int Percent = 0;
    std::string DeviceID;
    int64_t RowId = 0;
    std::string Imei;
    Message Reason;        // of the failure
    Message LastResult;    // the last unit's: 通过, 失败：reason or 已停止
    Message Label;         // why the passed unit's label was not made; empty when it was
    std::string Scanned;   // the IMEI scanned for the next unit, until it is checked
    bool Reflash = false;  // the unit gets again the identity it holds
    bool Ended = false;    // the slot runs no more units
    bool Broken = false;   // it failed before it could take a unit
    int Passed = 0, Failed = 0, Stopped = 0;
    int Reflashed = 0;  // passed re-flashes, apart from Passed
};

// The state as the operator reads it: 等待设备, 下载中 37%, 通过, 失败：reason…
Message SlotPhaseText(const SlotView& view);

struct StationTotals {
    int Passed = 0, Failed = 0, Stopped = 0;
    int Reflashed = 0;
};

// "通过 N，失败 M，未完成 K", with "，重新下载 R" after 通过 once a unit was re-flashed
Message TotalsText(const StationTotals& totals);

// A production station: one thread per slot, each waiting for its port, then
// configuring the unit on it with the next worklist row, recording the run and
// waiting for the unit to be taken away. Every slot has its own connection to the
// database, which settles who gets which row.
class Station {
public:
    using TransportFactory = std::function<std::unique_ptr<Transport>(const StationSlot& slot)>;
    using WaiterFactory = std::function<std::unique_ptr<Waiter>()>;

    // project: the saved project every unit gets, with the row's values set.
    // Each unit gets a new transport and waiter (by default the serial port and
    // real time); the waiter is made first.
    Station(const Project& project, StationSettings settings, TransportFactory factory = {},
            WaiterFactory waiters = {});
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Opens the database (creating it: the only time a station does) and starts
    // the slots.
    Result<> Start();
    // Every slot ends after the commands in flight; their runs are recorded as stopped.
    void RequestStop();
    bool StopRequested() const { return stop_; }
    // The database file was deleted or replaced while the station ran: every slot
    // stopped, failed, and nothing may write to that path again.
    bool DbLost() const { return dbLost_; }
    Message DbLostText() const;
    // True once every slot has ended.
    bool Finished() const;
    void Wait();

    // A label scanned for the slot's next unit (ScanCheck): refused when the
    // IMEI's check digit is wrong or the slot is unknown.
    Result<> Scan(const std::string& slot, const std::string& imei);

    std::vector<SlotView> Views() const;
    StationTotals Totals() const;
    // Changes with every change of a view, for redrawing only when needed.
    uint64_t Generation() const { return generation_; }

private:
    class UnitRun;
    void RunSlot(size_t index);
    void RunUnit(size_t index, StationDb& db);
    bool WaitForPort(size_t index, bool present);
    std::optional<std::string> WaitForScan(size_t index);
    bool ClaimUnit();
    bool CountReached() const;
    bool Halted() const { return stop_ || dbLost_; }
    // Before a reservation and a record: the database is still the file the
    // station opened. False marks it lost.
    bool DbStillThere();
    template <typename F>
    void Update(size_t index, F&& change);

    std::unique_ptr<Project> project_;
    StationSettings settings_;
    TransportFactory factory_;
    WaiterFactory waiters_;
    std::vector<std::unique_ptr<QThread>> threads_;
    mutable std::mutex mutex_;
    std::vector<SlotView> views_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> dbLost_{false};
    std::optional<FileIdentity> dbFile_;  // SQLite's, from the start
    std::map<std::string, std::string> imeiSlots_;  // IMEIs being configured, with their slot
    std::atomic<int> started_{0};
    std::atomic<int> running_{0};
    std::atomic<uint64_t> generation_{0};
};

// A scanned IMEI: 15 digits with a right check digit.
Result<> CheckScannedImei(const std::string& imei);

// --slot texts NAME=PORT, each name and port once.
Result<std::vector<StationSlot>> ParseStationSlots(const std::vector<std::string>& texts);

// The saved project a station runs, read into project, with the checks a
// download makes before it opens a port.
Result<> LoadStationProject(const std::string& path, Project& project);

// The project check of a station's project, once at its start: each unit's
// DeviceID comes from the worklist, so the project's own may be empty.
std::vector<ProjectProblem> StationProblems(const Project& project);

// The file's SHA-256 in hex; empty when it cannot be read.
std::string FileSha256(const std::string& path);
// SHA-256 of bytes, in hex.
std::string Sha256Hex(const std::string& bytes);
// The system's name for this machine.
std::string HostName();
