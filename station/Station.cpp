#include "Station.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>
#include <QThread>
#include <chrono>
#include <thread>

#include "AssignParams.h"
#include "CoreText.h"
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

// Why a run ended: in Chinese for the record, which other programs read, and as
// the slot shows it. A reason that another layer gave is both as it came.
struct RunReason {
    std::string Record, Shown;
};

template <typename Make>
RunReason Reason(const Make& make)
{
    RunReason r;
    {
        ChineseCoreTexts chinese;
        r.Record = make();
    }
    r.Shown = make();
    return r;
}

RunReason Given(const std::string& text)
{
    return {text, text};
}

} // namespace

const char* StationToolVersion()
{
    return DTU_VERSION;
}

std::string SlotPhaseText(const SlotView& v)
{
    switch (v.Phase) {
    case SlotPhase::Waiting: return v.Ended ? CoreText("已结束") : CoreText("等待设备");
    case SlotPhase::Entering: return CoreText("进入配置");
    case SlotPhase::Identifying: return CoreText("读取设备信息");
    case SlotPhase::Downloading: return CoreText("下载中 %1%", {std::to_string(v.Percent)});
    case SlotPhase::Rebooting: return CoreText("重启设备");
    case SlotPhase::Passed: return CoreText("通过");
    case SlotPhase::Failed: return CoreText("失败：%1", {v.Reason});
    case SlotPhase::Stopped: return CoreText("已停止");
    }
    return {};
}

std::string TotalsText(const StationTotals& t)
{
    return CoreText("通过 %1，失败 %2，未完成 %3",
                    {std::to_string(t.Passed), std::to_string(t.Failed), std::to_string(t.Stopped)});
}

bool ParseStationSlots(const std::vector<std::string>& texts, std::vector<StationSlot>& out, std::string& error)
{
    for (const std::string& text : texts) {
        const size_t eq = text.find('=');
        StationSlot s;
        if (eq != std::string::npos) {
            s.Name = text.substr(0, eq);
            s.Port = text.substr(eq + 1);
        }
        if (s.Name.empty() || s.Port.empty() || s.Port.find(',') != std::string::npos) {
            error = CoreText("槽位“%1”不正确，应为 名称=串口，例如 A=/dev/serial/by-path/…", {text});
            return false;
        }
        for (const StationSlot& other : out)
            if (other.Name == s.Name || other.Port == s.Port) {
                error = CoreText("槽位 %1 与 %2 的名称或串口相同", {s.Name, other.Name});
                return false;
            }
        out.push_back(s);
    }
    if (out.empty()) {
        error = CoreText("需要至少一个槽位 名称=串口");
        return false;
    }
    return true;
}

bool LoadStationProject(const std::string& path, Project& project, std::string& error)
{
    const FileResult read = ReadProjectFile(project, path);
    if (!read.Ok) {
        error = read.Reason;
        return false;
    }
    const AssignOutcome checked = AssignParams(project, {});
    if (!checked.Ok) {
        error = checked.Error;
        return false;
    }
    if (const std::optional<FramingProblem> problem = CheckCommandTexts(project)) {
        error = FramingProblemText(project, *problem);
        return false;
    }
    return true;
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

bool Station::Start(std::string& error)
{
    {
        StationDb db;
        if (!db.Open(settings_.DbTarget, error))
            return false;
    }
    running_ = static_cast<int>(settings_.Slots.size());
    // Qt threads, for the serial ports' notifiers.
    for (size_t i = 0; i < settings_.Slots.size(); ++i) {
        threads_.emplace_back(QThread::create([this, i] { RunSlot(i); }));
        threads_.back()->start();
    }
    return true;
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
        t.Failed += v.Failed;
        t.Stopped += v.Stopped;
    }
    return t;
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
        if (stop_ || CountReached())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(settings_.PollMs));
    }
}

void Station::RunSlot(size_t index)
{
    StationDb db;
    std::string error;
    const std::string owner = settings_.StationName + "/" + settings_.Slots[index].Name;
    if (!db.Open(settings_.DbTarget, error) || !db.ClaimOwner(owner) || db.ReleaseStale(owner) < 0) {
        if (error.empty())
            error = db.LastError();
        Update(index, [&](SlotView& v) {
            v.Phase = SlotPhase::Failed;
            v.Reason = error;
            v.ReasonChinese = error;
        });
    } else {
        while (!stop_) {
            Update(index, [](SlotView& v) { v.Phase = SlotPhase::Waiting; });
            if (!WaitForPort(index, true) || !ClaimUnit())
                break;
            RunUnit(index, db);
            // The result stays shown until the unit is taken away.
            if (stop_ || CountReached() || !WaitForPort(index, false))
                break;
        }
    }
    Update(index, [](SlotView& v) { v.Ended = true; });
    --running_;
}

void Station::RunUnit(size_t index, StationDb& db)
{
    const StationSlot& slot = settings_.Slots[index];
    const auto started = std::chrono::steady_clock::now();
    UnitRecord rec;
    rec.Time = LocalTimeWithOffset();
    rec.Station = settings_.StationName;
    rec.Slot = slot.Name;
    rec.Port = slot.Port;
    rec.ProjectSha256 = settings_.ProjectSha256;
    rec.ProjectName = settings_.ProjectName;
    rec.ToolVersion = settings_.ToolVersion;
    Update(index, [](SlotView& v) {
        v.Phase = SlotPhase::Entering;
        v.Percent = 0;
        v.DeviceID.clear();
        v.RowId = 0;
        v.Imei.clear();
        v.Reason.clear();
    });

    const std::unique_ptr<Waiter> time = waiters_();
    const std::unique_ptr<Transport> transport = factory_(slot);
    Transport& port = *transport;
    Waiter& waiter = *time;
    ExchangeOptions exchange;
    exchange.StopRequested = [this] { return stop_.load(); };

    const auto end = [&](RunResult result, RunReason reason) {
        rec.Result = result;
        rec.Reason = reason.Record;
        rec.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        port.Close();
        if (!db.Finish(rec)) {
            result = RunResult::Failed;
            const std::string why = db.LastError();
            reason = Reason([&] { return CoreText("无法写入记录：%1", {why}); });
        }
        Update(index, [&](SlotView& v) {
            v.Phase = result == RunResult::Succeeded ? SlotPhase::Passed
                : result == RunResult::Stopped       ? SlotPhase::Stopped
                                                     : SlotPhase::Failed;
            v.ReasonChinese = reason.Record;
            {
                ChineseCoreTexts chinese;
                SlotView recorded = v;
                recorded.Reason = reason.Record;
                v.LastResultChinese = SlotPhaseText(recorded);
            }
            v.Reason = reason.Shown;
            v.LastResult = SlotPhaseText(v);
            ++(result == RunResult::Succeeded ? v.Passed : result == RunResult::Stopped ? v.Stopped : v.Failed);
        });
    };
    const auto stopped = [] { return Reason([] { return CoreText("已停止"); }); };
    const auto stoppedOr = [&](RunResult otherwise, RunReason reason) {
        if (stop_)
            end(RunResult::Stopped, stopped());
        else
            end(otherwise, std::move(reason));
    };

    port.SetPortParams(slot.Port + "," + settings_.PortParams);
    std::string error;
    if (!port.Open(error))
        return end(RunResult::Failed, Given(error));
    const ExchangeResult entered =
        RunExchange(port, waiter, DeviceText::EnterCommand, DeviceText::EnterAcceptance, std::nullopt, exchange);
    if (!entered.Accepted()) {
        rec.FailedCommand = RecordCommandText(DeviceText::EnterCommand);
        return stoppedOr(RunResult::Failed, Reason([] { return CoreText("进入配置模式失败"); }));
    }
    // The IMEI first: a unit that already holds an identity gets it again.
    Update(index, [](SlotView& v) { v.Phase = SlotPhase::Identifying; });
    ExchangeOptions query = exchange;
    query.Fast = settings_.Fast;
    const ExchangeResult info = RunExchange(port, waiter, DeviceText::InfoCommand, "OK", "ERROR", query);
    rec.Info = EscapedText(info.LastReply);
    rec.Imei = ImeiFromInfo(info.LastReply);
    if (!info.Accepted() || rec.Imei.empty()) {
        rec.FailedCommand = RecordCommandText(DeviceText::InfoCommand);
        return stoppedOr(RunResult::Failed, Reason([&] {
            return info.Accepted() ? CoreText("设备信息中没有 IMEI") : CoreText("查询设备信息失败");
        }));
    }
    if (stop_)
        return end(RunResult::Stopped, stopped());

    const std::optional<WorkItem> item =
        db.Reserve(settings_.StationName + "/" + slot.Name, rec.Imei, settings_.NewIdentity);
    if (!item)
        return end(RunResult::Failed, db.LastError().empty() ? Reason([] { return CoreText("工作清单已用完"); })
                                                            : Given(db.LastError()));
    rec.RowId = item->Id;
    rec.DeviceID = item->DeviceID;
    rec.Fate = item->Reflash ? RowFate::Kept : RowFate::Returned;
    Update(index, [&](SlotView& v) {
        v.Phase = SlotPhase::Downloading;
        v.DeviceID = item->DeviceID;
        v.RowId = item->Id;
        v.Imei = rec.Imei;
    });

    auto project = std::make_unique<Project>(*project_);
    if (!ApplyWorkItem(*project, *item, error))
        return end(RunResult::Failed, Given(error));
    rec.KeySha256 = Sha256Hex(ParamTextValue(project->Params.DeviceKey));
    const std::vector<std::string> commands = BuildDownloadCommands(*project);
    const int keyIndex = KeyCommandIndex(commands);

    // Before the key goes out the row is marked, so that a station killed in the
    // middle leaves it burnt rather than free.
    bool markFailed = false;
    int reports = 0;
    DownloadOptions options;
    options.Fast = settings_.Fast;
    options.GapMs = settings_.GapMs;
    options.StopRequested = [&] { return stop_ || markFailed; };
    const auto progress = [&](int percent) {
        const int accepted = reports++;  // the first report comes before any command
        if (accepted == keyIndex && !item->Reflash && !db.MarkKeySent(item->Id))
            markFailed = true;
        Update(index, [&](SlotView& v) { v.Percent = percent; });
    };
    const DownloadOutcome outcome = DownloadConfiguration(port, waiter, commands, progress, options);
    // A key command that got no verdict may have been taken; only a refusal says it was not.
    const bool keyOut = outcome.AcceptedCount > keyIndex
        || (outcome.FailedIndex == keyIndex && outcome.Cause != ExchangeCause::Refused);
    if (!outcome.Accepted && !item->Reflash)
        rec.Fate = keyOut ? RowFate::Burnt : RowFate::Returned;
    if (outcome.FailedIndex >= 0) {
        rec.FailedNumber = outcome.FailedIndex + 1;
        rec.FailedCommand = RecordCommandText(commands[static_cast<size_t>(outcome.FailedIndex)]);
    }
    if (markFailed)
        return end(RunResult::Failed, Reason([&] { return CoreText("无法写入数据库：%1", {db.LastError()}); }));
    if (outcome.Stopped)
        return end(RunResult::Stopped, Reason([&] { return DownloadStoppedDetail(outcome, commands.size()); }));
    if (!outcome.Accepted)
        return end(RunResult::Failed, Reason([&] { return DownloadFailureDetail(outcome, commands, slot.Port); }));
    if (!item->Reflash)
        rec.Fate = RowFate::Used;
    if (settings_.Reboot) {
        Update(index, [](SlotView& v) { v.Phase = SlotPhase::Rebooting; });
        QueryDevice(port, waiter, DeviceText::RebootCommand, QueryWait::Responsive500);
    }
    end(RunResult::Succeeded, RunReason{});
}
