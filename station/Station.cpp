#include "Station.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <chrono>
#include <optional>
#include <thread>

#include "AssignParams.h"
#include "Message.h"
#include "Download.h"
#include "Exchange.h"
#include "Imei.h"
#include "Messages.h"
#include "PortPresence.h"
#include "ProjectFile.h"
#include "SerialTransport.h"
#include "SleepWaiter.h"
#include "TrafficLog.h"
#include "Worklist.h"

namespace {

// The index of the command that carries the key.
int KeyCommandIndex(const std::vector<std::string>& commands)
{
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].starts_with("AT+DSCADDR@"))
            return static_cast<int>(i);
    return -1;
}

} // namespace

const char* StationToolVersion()
{
    return DTU_VERSION;
}

Message SlotPhaseText(const SlotView& v)
{
    switch (v.Phase) {
    case SlotPhase::Waiting: return v.Ended ? CoreText("已结束") : CoreText("等待设备");
    case SlotPhase::Entering: return CoreText("进入配置");
    case SlotPhase::Identifying: return CoreText("读取设备信息");
    case SlotPhase::Downloading:
        return v.Reflash ? CoreText("重新下载 %1%", {std::to_string(v.Percent)})
                         : CoreText("下载中 %1%", {std::to_string(v.Percent)});
    case SlotPhase::Rebooting: return CoreText("重启设备");
    case SlotPhase::Scanning: return CoreText("等待扫描标签");
    case SlotPhase::Passed: {
        const Message passed = v.Reflash ? CoreText("通过（重新下载）") : CoreText("通过");
        return v.Label.Empty() ? passed : CoreText("%1，标签未打印：%2", {passed, v.Label});
    }
    case SlotPhase::Failed: return CoreText("失败：%1", {v.Reason});
    case SlotPhase::Stopped: return CoreText("已停止");
    }
    return {};
}

Message TotalsText(const StationTotals& t)
{
    if (t.Reflashed > 0)
        return CoreText("通过 %1，重新下载 %2，失败 %3，未完成 %4",
                        {std::to_string(t.Passed), std::to_string(t.Reflashed), std::to_string(t.Failed),
                         std::to_string(t.Stopped)});
    return CoreText("通过 %1，失败 %2，未完成 %3",
                    {std::to_string(t.Passed), std::to_string(t.Failed), std::to_string(t.Stopped)});
}

Result<> CheckScannedImei(const std::string& imei)
{
    if (ImeiCheckDigitValid(imei))
        return {};
    return Fail(imei.size() == 15 && imei.find_first_not_of("0123456789") == std::string::npos
                    ? CoreText("扫描的 IMEI %1 校验位不对，请重新扫描", {imei})
                    : CoreText("扫描的“%1”不是 15 位数字的 IMEI", {imei}));
}

Result<std::vector<StationSlot>> ParseStationSlots(const std::vector<std::string>& texts)
{
    std::vector<StationSlot> out;
    for (const std::string& text : texts) {
        const size_t eq = text.find('=');
        StationSlot s;
        if (eq != std::string::npos) {
            s.Name = text.substr(0, eq);
            s.Port = text.substr(eq + 1);
        }
        if (s.Name.empty() || s.Port.empty() || s.Port.find(',') != std::string::npos)
            return Fail(CoreText("槽位“%1”不正确，应为 名称=串口，例如 %2", {text, SlotExample()}));
        // A path from the working folder; a bare name stays the system's port name.
        const QString port = QString::fromStdString(s.Port);
        if (s.Port.find('/') != std::string::npos && QDir::isRelativePath(port))
            s.Port = QDir::current().absoluteFilePath(port).toStdString();
        for (const StationSlot& other : out)
            if (other.Name == s.Name || other.Port == s.Port)
                return Fail(CoreText("槽位 %1 与 %2 的名称或串口相同", {s.Name, other.Name}));
        out.push_back(s);
    }
    if (out.empty())
        return Fail(CoreText("需要至少一个槽位 名称=串口"));
    return out;
}

Result<> LoadStationProject(const std::string& path, Project& project)
{
    if (Result<> read = ReadProjectFile(project, path); !read)
        return read;
    if (const Result<AssignNotes> checked = AssignParams(project, {}); !checked)
        return Fail(checked.Error());
    if (const std::optional<FramingProblem> problem = CheckCommandTexts(project))
        return Fail(FramingProblemText(project, *problem));
    return {};
}

std::vector<ProjectProblem> StationProblems(const Project& project)
{
    std::vector<ProjectProblem> problems = CheckProject(project);
    std::erase_if(problems, [](const ProjectProblem& p) { return p.Kind == ProblemKind::DeviceIdEmpty; });
    return problems;
}

std::string Sha256Hex(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string FileSha256(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex().toStdString();
}

std::string HostName()
{
    return QSysInfo::machineHostName().toStdString();
}

Station::Station(const Project& project, StationSettings settings, TransportFactory factory, WaiterFactory waiters)
    : project_(std::make_unique<Project>(project)), settings_(std::move(settings)), factory_(std::move(factory)),
      waiters_(std::move(waiters))
{
    if (!factory_)
        factory_ = [](const StationSlot&) { return std::make_unique<SerialTransport>(); };
    if (!waiters_)
        waiters_ = [] { return std::make_unique<SleepWaiter>(); };
    for (const StationSlot& s : settings_.Slots) {
        SlotView v;
        v.Name = s.Name;
        v.Port = s.Port;
        views_.push_back(v);
    }
}

Station::~Station()
{
    RequestStop();
    Wait();
}

Result<> Station::Start()
{
    if (const Result<> opened = StationDb().Open(settings_.DbTarget); !opened)
        return opened;
    if (!IsPostgresUrl(settings_.DbTarget))
        dbFile_ = IdentityOf(settings_.DbTarget);
    running_ = static_cast<int>(settings_.Slots.size());
    // Qt threads, for the serial ports' notifiers.
    for (size_t i = 0; i < settings_.Slots.size(); ++i) {
        threads_.emplace_back(QThread::create([this, i] { RunSlot(i); }));
        threads_.back()->start();
    }
    return {};
}

void Station::RequestStop()
{
    stop_ = true;
}

bool Station::Finished() const
{
    return running_ == 0;
}

void Station::Wait()
{
    for (const std::unique_ptr<QThread>& t : threads_)
        t->wait();
}

Result<> Station::Scan(const std::string& slot, const std::string& imei)
{
    if (Result<> checked = CheckScannedImei(imei); !checked)
        return checked;
    for (size_t i = 0; i < settings_.Slots.size(); ++i)
        if (settings_.Slots[i].Name == slot) {
            Update(i, [&](SlotView& v) { v.Scanned = imei; });
            return {};
        }
    return Fail(CoreText("没有名为 %1 的槽位", {slot}));
}

std::vector<SlotView> Station::Views() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return views_;
}

StationTotals Station::Totals() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    StationTotals t;
    for (const SlotView& v : views_) {
        t.Passed += v.Passed;
        t.Failed += v.Failed + (v.Broken ? 1 : 0);
        t.Stopped += v.Stopped;
        t.Reflashed += v.Reflashed;
    }
    return t;
}

Message Station::DbLostText() const
{
    return CoreText("数据库文件已被删除或替换：%1", {settings_.DbTarget});
}

bool Station::DbStillThere()
{
    if (dbLost_)
        return false;
    if (!dbFile_ || IdentityOf(settings_.DbTarget) == dbFile_)
        return true;
    dbLost_ = true;
    return false;
}

template <typename F>
void Station::Update(size_t index, F&& change)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    change(views_[index]);
    ++generation_;
}

bool Station::CountReached() const
{
    return settings_.Count > 0 && started_ >= settings_.Count;
}

bool Station::ClaimUnit()
{
    return settings_.Count <= 0 || started_.fetch_add(1) < settings_.Count;
}

// A look every poll interval: ports come and go at the pace of hands.
bool Station::WaitForPort(size_t index, bool present)
{
    const std::string& port = settings_.Slots[index].Port;
    for (;;) {
        if (PortPresent(port) == present)
            return true;
        if (Halted() || CountReached())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(settings_.PollMs));
    }
}

// The IMEI scanned for the unit on the slot, taken so that the next unit needs
// its own; nothing when the station stops or the unit goes first.
std::optional<std::string> Station::WaitForScan(size_t index)
{
    Update(index, [](SlotView& v) { v.Phase = SlotPhase::Scanning; });
    for (;;) {
        std::string scanned;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            std::swap(scanned, views_[index].Scanned);
        }
        if (!scanned.empty()) {
            Update(index, [](SlotView& v) { v.Phase = SlotPhase::Identifying; });
            return scanned;
        }
        if (Halted() || !PortPresent(settings_.Slots[index].Port))
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(settings_.PollMs));
    }
}

void Station::RunSlot(size_t index)
{
    StationDb db;
    const std::string owner = settings_.StationName + "/" + settings_.Slots[index].Name;
    // Opening a file that is gone would create an empty one.
    const auto connect = [&]() -> Result<> {
        if (!DbStillThere())
            return Fail(DbLostText());
        if (Result<> opened = db.Open(settings_.DbTarget); !opened)
            return opened;
        if (Result<> claimed = db.ClaimOwner(owner); !claimed)
            return claimed;
        if (const Result<int> released = db.ReleaseStale(owner); !released)
            return Fail(released.Error());
        return {};
    };
    const Result<> connected = connect();
    if (connected) {
        while (!Halted()) {
            // The last unit's result stays shown until the next unit appears.
            Update(index, [](SlotView& v) {
                if (v.LastResult.Empty())
                    v.Phase = SlotPhase::Waiting;
            });
            if (!WaitForPort(index, true) || !ClaimUnit())
                break;
            RunUnit(index, db);
            // The result stays shown until the unit is taken away.
            if (Halted() || CountReached() || !WaitForPort(index, false))
                break;
        }
    }
    if (!connected)
        Update(index, [&](SlotView& v) {
            v.Phase = SlotPhase::Failed;
            v.Reason = connected.Error();
            v.Broken = true;
        });
    else if (dbLost_)
        Update(index, [&](SlotView& v) {
            if (v.Phase == SlotPhase::Waiting) {
                v.Phase = SlotPhase::Failed;
                v.Reason = DbLostText();
            }
        });
    Update(index, [](SlotView& v) { v.Ended = true; });
    --running_;
}

// One unit on one slot, as named steps: enter config mode, identify the unit,
// check its scanned label, reserve its worklist row, download with the key mark, settle the record. A step
// that ends the run settles it and returns false.
class Station::UnitRun {
public:
    UnitRun(Station& station, size_t index, StationDb& db);
    ~UnitRun();
    UnitRun(const UnitRun&) = delete;
    UnitRun& operator=(const UnitRun&) = delete;

    void Run()
    {
        if (Enter() && Identify() && CheckScan() && Reserve() && Download())
            Settle(RunResult::Succeeded, Message());
    }

private:
    bool Enter();
    bool Identify();
    // 扫描核对 IMEI: the label scanned for the slot names this unit.
    bool CheckScan();
    bool Reserve();
    bool Download();
    // Records the run and shows its result; false, for a step to return.
    bool Settle(RunResult result, Message reason);
    bool StoppedOr(RunResult otherwise, Message reason);
    static Message Stopped() { return CoreText("已停止"); }

    Station& station_;
    const size_t index_;
    const StationSlot& slot_;
    StationDb& db_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    UnitRecord rec_;
    std::unique_ptr<Waiter> time_;
    std::unique_ptr<Transport> port_;
    ExchangeOptions exchange_;
    std::optional<WorkItem> item_;
    bool imeiHeld_ = false;  // rec_.Imei is this slot's until the run ends
};

Station::UnitRun::UnitRun(Station& station, size_t index, StationDb& db)
    : station_(station), index_(index), slot_(station.settings_.Slots[index]), db_(db)
{
    const StationSettings& settings = station_.settings_;
    rec_.Time = LocalTimeWithOffset();
    rec_.Station = settings.StationName;
    rec_.Slot = slot_.Name;
    rec_.Port = slot_.Port;
    rec_.ProjectSha256 = settings.ProjectSha256;
    rec_.ProjectName = settings.ProjectName;
    rec_.ToolVersion = settings.ToolVersion;
    station_.Update(index_, [](SlotView& v) {
        v.Phase = SlotPhase::Entering;
        v.Percent = 0;
        v.DeviceID.clear();
        v.RowId = 0;
        v.Imei.clear();
        v.Reason = {};
        v.Label = {};
        v.Reflash = false;
    });
    time_ = station_.waiters_();
    port_ = station_.factory_(slot_);
    exchange_.StopRequested = [this] { return station_.Halted(); };
}

Station::UnitRun::~UnitRun()
{
    if (!imeiHeld_)
        return;
    const std::lock_guard<std::mutex> lock(station_.mutex_);
    station_.imeiSlots_.erase(rec_.Imei);
}

// The record keeps the reason in Chinese: other programs read it.
bool Station::UnitRun::Settle(RunResult result, Message reason)
{
    rec_.Result = result;
    rec_.Reason = Chinese(reason);
    rec_.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    port_->Close();
    Message label;
    // No record into a file nobody reads, nor into a new one under its name.
    if (!station_.DbStillThere()) {
        result = RunResult::Failed;
        reason = station_.DbLostText();
    } else if (const Result<> recorded = db_.Finish(rec_); !recorded) {
        result = RunResult::Failed;
        reason = CoreText("无法写入记录：%1", {recorded.Error()});
    } else if (result == RunResult::Succeeded && station_.settings_.Label) {
        // A label that cannot be made leaves the unit passed, and the record says so.
        if (const Result<> made = station_.settings_.Label(rec_); !made) {
            label = made.Error();
            // Only a note beside a record already written: the slot shows it either way.
            static_cast<void>(db_.NoteLabel(rec_.Station, rec_.Slot, Chinese(CoreText("标签未打印：%1", {label}))));
        }
    }
    station_.Update(index_, [&](SlotView& v) {
        v.Phase = result == RunResult::Succeeded ? SlotPhase::Passed
            : result == RunResult::Stopped       ? SlotPhase::Stopped
                                                 : SlotPhase::Failed;
        v.Reason = reason;
        v.Label = label;
        v.LastResult = SlotPhaseText(v);
        if (result == RunResult::Succeeded)
            ++(v.Reflash ? v.Reflashed : v.Passed);
        else
            ++(result == RunResult::Stopped ? v.Stopped : v.Failed);
    });
    return false;
}

bool Station::UnitRun::StoppedOr(RunResult otherwise, Message reason)
{
    if (station_.stop_ && !station_.dbLost_)
        return Settle(RunResult::Stopped, Stopped());
    return Settle(otherwise, std::move(reason));
}

bool Station::UnitRun::Enter()
{
    port_->SetPortParams(slot_.Port + "," + station_.settings_.PortParams);
    if (const Result<> opened = port_->Open(); !opened)
        return Settle(RunResult::Failed, opened.Error());
    const ExchangeResult entered = RunExchange(*port_, *time_, DeviceText::EnterCommand, DeviceText::EnterAcceptance,
                                               std::nullopt, exchange_);
    if (!entered.Accepted()) {
        rec_.FailedCommand = RecordCommandText(DeviceText::EnterCommand);
        return StoppedOr(RunResult::Failed, CoreText("进入配置模式失败"));
    }
    return true;
}

// The IMEI first: a unit that already holds an identity gets it again.
bool Station::UnitRun::Identify()
{
    station_.Update(index_, [](SlotView& v) { v.Phase = SlotPhase::Identifying; });
    ExchangeOptions query = exchange_;
    query.Fast = station_.settings_.Fast;
    const ExchangeResult info = RunExchange(*port_, *time_, DeviceText::InfoCommand, "OK", "ERROR", query);
    rec_.Info = EscapedText(info.LastReply);
    rec_.Imei = ImeiFromInfo(info.LastReply);
    if (!info.Accepted() || rec_.Imei.empty()) {
        rec_.FailedCommand = RecordCommandText(DeviceText::InfoCommand);
        return StoppedOr(RunResult::Failed,
                         info.Accepted() ? CoreText("设备信息中没有 IMEI") : CoreText("查询设备信息失败"));
    }
    if (station_.stop_)
        return Settle(RunResult::Stopped, Stopped());
    // Two units of one IMEI at once would answer to identities the record cannot
    // tell apart.
    std::string other;
    {
        const std::lock_guard<std::mutex> lock(station_.mutex_);
        const auto [at, fresh] = station_.imeiSlots_.emplace(rec_.Imei, slot_.Name);
        imeiHeld_ = fresh;
        other = at->second;
    }
    if (!imeiHeld_)
        return Settle(RunResult::Failed, CoreText("IMEI %1 正在槽位 %2 下载", {rec_.Imei, other}));
    return true;
}

bool Station::UnitRun::CheckScan()
{
    if (!station_.settings_.ScanCheck)
        return true;
    const std::optional<std::string> scanned = station_.WaitForScan(index_);
    if (!scanned)
        return StoppedOr(RunResult::Failed, CoreText("等待扫描标签时设备被拔出"));
    if (*scanned != rec_.Imei)
        return Settle(RunResult::Failed, CoreText("标签 IMEI 与设备不符：扫描 %1 设备 %2", {*scanned, rec_.Imei}));
    return true;
}

bool Station::UnitRun::Reserve()
{
    const StationSettings& settings = station_.settings_;
    if (!station_.DbStillThere())
        return Settle(RunResult::Failed, station_.DbLostText());
    Result<std::optional<WorkItem>> reserved =
        db_.Reserve(settings.StationName + "/" + slot_.Name, rec_.Imei, settings.NewIdentity);
    if (!reserved)
        return Settle(RunResult::Failed, reserved.Error());
    item_ = std::move(*reserved);
    if (!item_)
        return Settle(RunResult::Failed, CoreText("工作清单已用完"));
    rec_.RowId = item_->Id;
    rec_.DeviceID = item_->DeviceID;
    rec_.Fate = item_->Reflash ? RowFate::Kept : RowFate::Returned;
    station_.Update(index_, [&](SlotView& v) {
        v.Phase = SlotPhase::Downloading;
        v.DeviceID = item_->DeviceID;
        v.RowId = item_->Id;
        v.Imei = rec_.Imei;
        v.Reflash = item_->Reflash;
    });
    return true;
}

bool Station::UnitRun::Download()
{
    const StationSettings& settings = station_.settings_;
    auto project = std::make_unique<Project>(*station_.project_);
    if (const Result<> applied = ApplyWorkItem(*project, *item_); !applied)
        return Settle(RunResult::Failed, applied.Error());
    rec_.KeySha256 = Sha256Hex(ParamTextValue(project->Params.DeviceKey));
    const std::vector<std::string> commands = BuildDownloadCommands(*project);
    const int keyIndex = KeyCommandIndex(commands);

    // Before the key goes out the row is marked, so that a station killed in the
    // middle leaves it burnt rather than free.
    std::optional<Message> markFailed;
    int reports = 0;
    DownloadOptions options;
    options.Fast = settings.Fast;
    options.GapMs = settings.GapMs;
    options.StopRequested = [&] { return station_.Halted() || markFailed.has_value(); };
    const auto progress = [&](int percent) {
        const int accepted = reports++;  // the first report comes before any command
        if (accepted == keyIndex && !item_->Reflash)
            if (const Result<> marked = db_.MarkKeySent(item_->Id); !marked)
                markFailed = marked.Error();
        station_.Update(index_, [&](SlotView& v) { v.Percent = percent; });
    };
    const DownloadOutcome outcome = DownloadConfiguration(*port_, *time_, commands, progress, options);
    // A key command that got no verdict may have been taken; only a refusal says it was not.
    const bool keyOut = outcome.AcceptedCount > keyIndex
        || (outcome.FailedIndex == keyIndex && outcome.Cause != ExchangeCause::Refused);
    if (!outcome.Accepted && !item_->Reflash)
        rec_.Fate = keyOut ? RowFate::Burnt : RowFate::Returned;
    if (outcome.FailedIndex >= 0) {
        rec_.FailedNumber = outcome.FailedIndex + 1;
        rec_.FailedCommand = RecordCommandText(commands[static_cast<size_t>(outcome.FailedIndex)]);
    }
    if (markFailed)
        return Settle(RunResult::Failed, CoreText("无法写入数据库：%1", {*markFailed}));
    if (outcome.Stopped)
        return Settle(RunResult::Stopped, DownloadStoppedDetail(outcome, commands.size()));
    if (!outcome.Accepted)
        return Settle(RunResult::Failed, DownloadFailureDetail(outcome, commands, *project, slot_.Port));
    if (!item_->Reflash)
        rec_.Fate = RowFate::Used;
    if (settings.Reboot) {
        station_.Update(index_, [](SlotView& v) { v.Phase = SlotPhase::Rebooting; });
        QueryDevice(*port_, *time_, DeviceText::RebootCommand, QueryWait::Responsive500);
    }
    return true;
}

void Station::RunUnit(size_t index, StationDb& db)
{
    UnitRun(*this, index, db).Run();
}
