// The production station: the worklist into the database, the slots that
// configure units, and the record out of it.
#include <unistd.h>

#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <sstream>
#include <memory>
#include <thread>

#include "Commands.h"
#include "Message.h"
#include "DownloadInput.h"
#include "LabelJob.h"
#include "LogFile.h"
#include "Output.h"
#include "PortParams.h"
#include "RecordExport.h"
#include "RecordingTransport.h"
#include "SafeFile.h"
#include "SerialTransport.h"
#include "SheetRows.h"
#include "Station.h"
#include "StationDb.h"
#include "StopSignal.h"
#include "Worklist.h"
#include "Tr.h"

namespace {

void ComplainProblems(const std::string& command, const std::vector<SheetProblem>& problems)
{
    for (const SheetProblem& p : problems)
        Complain(command, ProblemLine(p));
}

// The --db target; empty after saying it is missing.
std::string DbTarget(const Invocation& inv)
{
    const std::string target = inv.Value("--db");
    if (target.empty())
        Complain(inv.Command, TrText("需要用 --db 指定数据库（SQLite 文件或 postgresql://…）"));
    return target;
}

bool OpenDb(const Invocation& inv, StationDb& db)
{
    const std::string target = DbTarget(inv);
    if (target.empty())
        return false;
    const Result<> opened = db.Open(target);
    if (!opened)
        Complain(inv.Command, opened.Error());
    return opened.Ok();
}

// The database's whole record; nothing after saying why.
std::optional<std::vector<UnitRecord>> ReadRecords(const Invocation& inv)
{
    const std::string target = DbTarget(inv);
    if (target.empty())
        return std::nullopt;
    Result<std::vector<UnitRecord>> records = ReadWholeRecord(target);
    if (!records) {
        Complain(inv.Command, records.Error());
        return std::nullopt;
    }
    return std::move(*records);
}

// The worklist file into the database; the number added, or -1 after saying why.
int ImportWorklist(const Invocation& inv, StationDb& db, const std::string& path, bool skipKnown)
{
    std::vector<SheetProblem> problems;
    const Result<std::vector<WorkItem>> items = ReadWorklistFile(path, problems);
    if (!items) {
        ComplainProblems(inv.Command, problems);
        return -1;
    }
    const Result<int> added = db.Import(*items, skipKnown, problems);
    if (!added) {
        if (problems.empty())
            Complain(inv.Command, CoreText("写入数据库失败：%1", {added.Error()}));
        ComplainProblems(inv.Command, problems);
        return -1;
    }
    return *added;
}

// Display columns of a UTF-8 text: East Asian characters take two.
size_t DisplayWidth(const std::string& text)
{
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += n >= 3 ? 2 : 1;
        i += n;
    }
    return width;
}

std::string Padded(const std::string& text, size_t width)
{
    const size_t w = DisplayWidth(text);
    return text + std::string(w < width ? width - w : 1, ' ');
}

// The terminal's table: the states in the language of the program, 下载中 with its
// percentage. The plain lines for logs: the states in Chinese as the record
// keeps them, 下载中 alone.
std::vector<std::string> SlotCells(const SlotView& v, bool forTerminal = true)
{
    std::string unit;
    if (v.RowId > 0)
        unit = "#" + std::to_string(v.RowId) + " " + v.DeviceID;
    const std::string counts = std::to_string(v.Passed) + "/" + std::to_string(v.Failed);
    std::string state, last;
    if (forTerminal) {
        state = TrText(SlotPhaseText(v));
        last = TrText(v.LastResult);
    } else {
        state = v.Phase != SlotPhase::Downloading ? Chinese(SlotPhaseText(v)) : v.Reflash ? "重新下载" : "下载中";
        last = Chinese(v.LastResult);
    }
    return {v.Name, v.Port, state, unit, v.Imei, last.empty() ? "-" : last, counts};
}

// The live table: redrawn in place on a terminal; on anything else one plain line
// for each change of a slot's state, for logs.
class StationTable {
public:
    explicit StationTable(bool terminal) : terminal_(terminal) {}

    void Show(const std::vector<SlotView>& views)
    {
        if (terminal_)
            Redraw(views);
        else
            PrintChanges(views);
        std::fflush(stdout);
    }

private:
    void Redraw(const std::vector<SlotView>& views)
    {
        const std::vector<std::string> header = {TrText("槽位"), TrText("串口"), TrText("状态"), TrText("工作清单行"),
                                                 "IMEI", TrText("上次结果"), TrText("通过/失败")};
        std::vector<std::vector<std::string>> rows = {header};
        for (const SlotView& v : views)
            rows.push_back(SlotCells(v));
        // Columns only widen, so the table does not jitter as texts change.
        std::vector<size_t>& widths = widths_;
        widths.resize(header.size(), 0);
        for (const auto& row : rows)
            for (size_t c = 0; c < row.size(); ++c)
                widths[c] = std::max(widths[c], DisplayWidth(EscapeControls(row[c])) + 2);
        std::string out;
        if (drawn_ > 0)
            out += "\x1b[" + std::to_string(drawn_) + "A";
        for (const auto& row : rows) {
            out += "\r\x1b[2K";
            for (size_t c = 0; c < row.size(); ++c)
                out += Padded(EscapeControls(row[c]), widths[c]);
            out += "\n";
        }
        drawn_ = rows.size();
        Print(out);
    }

    void PrintChanges(const std::vector<SlotView>& views)
    {
        for (const SlotView& v : views) {
            // Progress alone is no change worth a line.
            const std::string line = Joined(SlotCells(v, false));
            std::string& last = last_[v.Name];
            if (line != last)
                PrintLine(line);
            last = line;
        }
    }

    static std::string Joined(const std::vector<std::string>& cells)
    {
        std::string line;
        for (size_t c = 0; c < cells.size(); ++c)
            line += (c ? "\t" : "") + EscapeControls(cells[c]);
        return line;
    }

    bool terminal_;
    size_t drawn_ = 0;
    std::vector<size_t> widths_;
    std::map<std::string, std::string> last_;
};

bool ParseSlots(const Invocation& inv, std::vector<StationSlot>& list)
{
    Result<std::vector<StationSlot>> parsed = ParseStationSlots(inv.Values("--slot"));
    if (!parsed) {
        Complain(inv.Command, parsed.Error());
        return false;
    }
    list = std::move(*parsed);
    return true;
}

// --log-dir: each slot's serial port with its communication log, DIR/SLOT.log.
struct SlotLogParts {
    SerialTransport Serial;
    LogFile Log;
};

class LoggedSerial : private SlotLogParts, public RecordingTransport {
public:
    LoggedSerial() : RecordingTransport(Serial, Log) {}
    Result<> OpenLog(const std::string& path) { return Log.Open(path, false); }
};

std::string SlotLogPath(const std::string& dir, const StationSlot& slot)
{
    std::string name = slot.Name;
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return PathInFolder(dir, name + ".log");
}

bool ParseCount(const Invocation& inv, int& count)
{
    if (!inv.Has("--count"))
        return true;
    const std::string text = inv.Value("--count");
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos
        || std::stoi(text) == 0) {
        Complain(inv.Command, CoreText("--count 的值“%1”不正确，应为正整数", {text}));
        return false;
    }
    count = std::stoi(text);
    return true;
}

// --labels, --label-printer, --label-size and --label-qr; false after saying what is wrong.
bool ParseLabelOptions(const Invocation& inv, LabelSettings& labels)
{
    labels.Dir = inv.Value("--labels");
    labels.Printer = inv.Value("--label-printer");
    if (inv.Has("--label-size")) {
        const std::optional<LabelSize> size = ParseLabelSize(inv.Value("--label-size"));
        if (!size) {
            Complain(inv.Command, CoreText("--label-size 的值“%1”不正确，应为 宽x高（毫米，10～300），例如 50x30",
                                           {inv.Value("--label-size")}));
            return false;
        }
        labels.Size = *size;
    }
    if (inv.Has("--label-qr"))
        labels.QrTemplate = inv.Value("--label-qr");
    const Result<> checked = CheckLabelSettings(labels);
    if (!checked)
        Complain(inv.Command, checked.Error());
    return checked.Ok();
}

// --scan: "SLOT IMEI" lines from standard input, read by a thread of their own
// and handed to the station by the loop that shows it. The thread is never
// joined: at the end it may still wait for a line.
class ScanInput {
public:
    ScanInput() : lines_(std::make_shared<Lines>())
    {
        std::thread([lines = lines_] {
            std::string line;
            while (std::getline(std::cin, line)) {
                const std::lock_guard<std::mutex> lock(lines->Mutex);
                lines->Queue.push_back(line);
            }
        }).detach();
    }

    std::vector<std::string> Take()
    {
        const std::lock_guard<std::mutex> lock(lines_->Mutex);
        std::vector<std::string> taken(lines_->Queue.begin(), lines_->Queue.end());
        lines_->Queue.clear();
        return taken;
    }

private:
    struct Lines {
        std::mutex Mutex;
        std::deque<std::string> Queue;
    };
    std::shared_ptr<Lines> lines_;
};

// One scanned line for the station; a wrong one is refused on stderr.
void HandScan(const Invocation& inv, Station& station, const std::string& line)
{
    std::string slot, imei, rest;
    std::istringstream words(line);
    words >> slot >> imei >> rest;
    if (slot.empty())
        return;
    if (imei.empty() || !rest.empty()) {
        Complain(inv.Command, CoreText("扫描的行应为“槽位 IMEI”：%1", {line}));
        return;
    }
    if (const Result<> taken = station.Scan(slot, imei); !taken)
        Complain(inv.Command, taken.Error());
}

} // namespace

int RunWorklist(const Invocation& inv)
{
    if (inv.Positional[0] != "import") {
        Complain(inv.Command, CoreText("未知的子命令 %1，用法：dtuctl worklist import FILE.csv --db DB", {inv.Positional[0]}));
        return ExitBadInput;
    }
    StationDb db;
    if (!OpenDb(inv, db))
        return ExitWriteFailed;
    const int added = ImportWorklist(inv, db, inv.Positional[1], false);
    if (added < 0)
        return ExitBadInput;
    const Result<WorklistCounts> counts = db.Counts();
    PrintLine(Tr("已导入 %1 行；工作清单剩余 %2 行", added).arg(added).arg(counts ? counts->Free : 0).toStdString());
    return ExitOk;
}

// A unit's label again, from its last successful record.
int RunRecordLabel(const Invocation& inv)
{
    LabelSettings labels;
    if (!ParseLabelOptions(inv, labels))
        return ExitBadInput;
    if (!labels.Wanted()) {
        Complain(inv.Command, TrText("需要 --labels DIR 或 --label-printer NAME"));
        return ExitBadInput;
    }
    const std::optional<std::vector<UnitRecord>> records = ReadRecords(inv);
    if (!records)
        return ExitWriteFailed;
    const std::string& deviceId = inv.Positional[1];
    const auto found = std::find_if(records->rbegin(), records->rend(), [&](const UnitRecord& r) {
        return r.DeviceID == deviceId && r.Result == RunResult::Succeeded;
    });
    if (found == records->rend()) {
        Complain(inv.Command, Tr("记录中没有 %1 的成功下载").arg(QString::fromStdString(deviceId)).toStdString());
        return ExitBadInput;
    }
    if (const Result<> made = MakeLabel(labels, LabelFieldsOf(*found)); !made) {
        Complain(inv.Command, CoreText("标签未打印：%1", {made.Error()}));
        return ExitWriteFailed;
    }
    if (!labels.Dir.empty())
        PrintLine(LabelPdfPath(labels.Dir, deviceId));
    return ExitOk;
}

int RunRecord(const Invocation& inv)
{
    if (inv.Positional[0] == "label")
        return RunRecordLabel(inv);
    if (inv.Positional[0] != "export") {
        Complain(inv.Command, CoreText("未知的子命令 %1，用法：dtuctl record export FILE.csv --db DB 或 dtuctl record label DEVICEID --db DB",
                                       {inv.Positional[0]}));
        return ExitBadInput;
    }
    const std::optional<std::vector<UnitRecord>> records = ReadRecords(inv);
    if (!records)
        return ExitWriteFailed;
    const Result<> written =
        ReplaceFileContents(inv.Positional[1], RecordCsv(*records));
    if (!written.Ok()) {
        Complain(inv.Command, CoreText("写入文件 %1 失败：%2", {inv.Positional[1], written.Error()}));
        return ExitWriteFailed;
    }
    PrintLine(Tr("已导出 %1 条记录", static_cast<long long>(records->size())).arg(records->size()).toStdString());
    return ExitOk;
}

int RunStation(const Invocation& inv)
{
    StationSettings settings;
    DownloadOptions fast;
    if (!ParseSlots(inv, settings.Slots) || !FastOptions(inv, fast) || !ParseCount(inv, settings.Count))
        return ExitBadInput;
    settings.Fast = fast.Fast;
    settings.GapMs = fast.GapMs;
    settings.Reboot = inv.Has("--reboot");
    settings.NewIdentity = inv.Has("--new-identity");
    settings.StationName = inv.Has("--station") ? inv.Value("--station") : HostName();
    if (settings.StationName.empty() || settings.StationName.find('/') != std::string::npos) {
        Complain(inv.Command, TrText("--station 的名称不能为空，也不能含有 /"));
        return ExitBadInput;
    }
    settings.DbTarget = inv.Value("--db");
    settings.ScanCheck = inv.Has("--scan");
    LabelSettings labels;
    if (!ParseLabelOptions(inv, labels))
        return ExitBadInput;
    if (labels.Wanted())
        settings.Label = StationLabelStep(labels);

    auto project = std::make_unique<Project>();
    if (!LoadDownloadInput(inv, *project) || !WarnBeforeDownload(inv, *project, StationProblems(*project)))
        return ExitBadInput;
    settings.PortParams = inv.Has("--params") ? inv.Value("--params") : UartPortParams(project->Params.UartCode);
    for (const StationSlot& s : settings.Slots)
        if (!ParsePortParams(s.Port + "," + settings.PortParams).Ok()) {
            Complain(inv.Command, CoreText("串口参数“%1”不正确，应为 波特率,校验位,数据位,停止位，例如 115200,E,8,1", {settings.PortParams}));
            return ExitBadInput;
        }
    const std::string projectPath = inv.Positional.at(0);
    settings.ProjectSha256 = FileSha256(projectPath);
    settings.ProjectName = QFileInfo(QString::fromStdString(projectPath)).fileName().toStdString();

    {
        StationDb db;
        if (!OpenDb(inv, db))
            return ExitWriteFailed;
        const std::string from = inv.Value("--worklist-from");
        if (!from.empty() && from != "db" && ImportWorklist(inv, db, from, true) < 0)
            return ExitBadInput;
    }

    Station::TransportFactory ports;
    if (inv.Has("--log-dir")) {
        const std::string dir = inv.Value("--log-dir");
        for (const StationSlot& slot : settings.Slots) {
            LogFile probe;
            if (Result<> opened = probe.Open(SlotLogPath(dir, slot), false); !opened) {
                Complain(inv.Command, opened.Error());
                return ExitWriteFailed;
            }
        }
        ports = [dir](const StationSlot& slot) {
            auto port = std::make_unique<LoggedSerial>();
            (void)port->OpenLog(SlotLogPath(dir, slot));  // it could be opened at the start
            return port;
        };
    }
    const StopOnSignal stop;
    Station station(*project, settings, ports);
    if (const Result<> started = station.Start(); !started) {
        Complain(inv.Command, started.Error());
        return ExitWriteFailed;
    }
    StationTable table(isatty(STDOUT_FILENO) == 1);
    std::unique_ptr<ScanInput> scans;
    if (settings.ScanCheck)
        scans = std::make_unique<ScanInput>();
    uint64_t shown = ~uint64_t{0};
    while (!station.Finished()) {
        if (StopOnSignal::Requested())
            station.RequestStop();
        if (scans)
            for (const std::string& line : scans->Take())
                HandScan(inv, station, line);
        if (station.Generation() != shown) {
            shown = station.Generation();
            table.Show(station.Views());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    station.Wait();
    table.Show(station.Views());

    const StationTotals totals = station.Totals();
    PrintLine(TrText(TotalsText(totals)));
    if (station.DbLost()) {
        // Opening it again would create an empty one under its name.
        Complain(inv.Command, station.DbLostText());
        return ExitDeviceFailed;
    }
    StationDb db;
    if (db.Open(settings.DbTarget))
        if (const Result<WorklistCounts> counts = db.Counts())
            PrintLine(Tr("工作清单剩余 %1 行").arg(counts->Free).toStdString());
    if (StopOnSignal::Requested())
        return StopOnSignal::Status();
    for (const SlotView& v : station.Views())
        if (v.Phase == SlotPhase::Failed && v.Passed + v.Failed + v.Stopped == 0) {
            // The slot never ran (its database connection failed).
            Complain(inv.Command, CoreText("%1：%2", {v.Name, v.Reason}));
            return ExitWriteFailed;
        }
    return totals.Failed > 0 ? ExitDeviceFailed : ExitOk;
}
