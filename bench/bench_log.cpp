// The communication log's costs: what the recording transport adds to an exchange,
// and appending to the open log window while a download runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <malloc.h>
#include <memory>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Exchange.h"
#include "FakePrompter.h"
#include "RecordingTransport.h"
#include "TFormLog.h"
#include "Tr.h"
#include "TrafficLogModel.h"

namespace {

// A device that answers every command with OK at once, so that the exchange's
// own work is all there is to measure.
class InstantDevice : public Transport {
public:
    void SetPortParams(const std::string&) override {}
    Result<> Open() override { return {}; }
    void Close() override {}
    bool Active() const override { return true; }
    size_t Write(const uint8_t*, size_t count) override
    {
        pending_ = "OK\r\n";
        return count;
    }
    size_t Read(uint8_t* buffer, size_t max) override
    {
        const size_t n = std::min(max, pending_.size());
        pending_.copy(reinterpret_cast<char*>(buffer), n);
        pending_.erase(0, n);
        return n;
    }
    void PurgeRead() override { pending_.clear(); }
    bool WaitForBytes(int) override { return !pending_.empty(); }
    std::vector<PortItem> EnumeratePorts() override { return {}; }

private:
    std::string pending_;
};

class NoWait : public Waiter {
public:
    void Sleep(int) override {}
    uint32_t TickMs() override { return 0; }
    void HandleEvents() override {}
};

const std::string Command = "AT+SETVAR@12,D100,1\r\n";

void BM_ExchangeBare(benchmark::State& state)
{
    InstantDevice device;
    NoWait waiter;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExchangeCommand(device, waiter, Command, "OK", "ERROR"));
}

// Recorded into the window's log, no view open; cleared now and then so that the
// log's capacity is not what is measured.
void BM_ExchangeRecorded(benchmark::State& state)
{
    InstantDevice device;
    TrafficLogModel log;
    RecordingTransport recording(device, log);
    NoWait waiter;
    int64_t exchanges = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExchangeCommand(recording, waiter, Command, "OK", "ERROR"));
        if (++exchanges % 20000 == 0) {
            state.PauseTiming();
            log.Clear();
            state.ResumeTiming();
        }
    }
}

// The entries of a download: each command sent, its OK received.
std::vector<LogEntry> DownloadEntries(int count)
{
    std::vector<LogEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const bool sent = i % 2 == 0;
        entries.push_back({i * 100, sent ? LogEntry::Direction::Sent : LogEntry::Direction::Received,
                           sent ? "AT+SETVAR@" + std::to_string(i % 128 + 1) + ",D" + std::to_string(i) + ",1\r\n"
                                : std::string("OK\r\n"),
                           {}});
    }
    return entries;
}

// 10,000 entries into the shown log window, following the end, then the events
// handled and the window painted; into an empty log, or into a full one that
// drops as many of its oldest.
void BM_LogWindowAppend(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool full = state.range(1) != 0;
    const std::vector<LogEntry> entries = DownloadEntries(count);
    Project project;
    FakePrompter prompter;
    TrafficLogModel log;
    TFormLog form(log, project, prompter);
    form.show();
    if (full)
        for (const LogEntry& e : DownloadEntries(static_cast<int>(TrafficLogModel::Capacity)))
            log.Record(e);
    QApplication::processEvents();
    for (auto _ : state) {
        if (!full) {
            state.PauseTiming();
            log.Clear();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        for (const LogEntry& e : entries)
            log.Record(e);
        QApplication::processEvents();
        form.MemoLog->viewport()->repaint();
    }
    state.counters["entries"] = count;
}

// The floor: the same entries rendered to their lines, nothing shown.
void BM_LogLines(benchmark::State& state)
{
    const std::vector<LogEntry> entries = DownloadEntries(static_cast<int>(state.range(0)));
    const LogView view;
    for (auto _ : state)
        for (const LogEntry& e : entries)
            benchmark::DoNotOptimize(Chinese(LogLine(e, view)));
}

// What the allocator has handed out and not had back, small and mapped blocks alike.
double HeapInUseKb()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024;
}

void Painted(QWidget& window, QPlainTextEdit& edit)
{
    QApplication::processEvents();
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    QApplication::processEvents();
    window.repaint();
}

// The log window full (100,000 entries of downloads), shown at the end and
// painted: the heap it holds beyond the empty window.
void BM_LogWindowMemory(benchmark::State& state)
{
    const std::vector<LogEntry> entries = DownloadEntries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Project project;
        FakePrompter prompter;
        auto log = std::make_unique<TrafficLogModel>();
        auto form = std::make_unique<TFormLog>(*log, project, prompter);
        form->show();
        Painted(*form, *form->MemoLog);
        const double before = HeapInUseKb();
        for (const LogEntry& e : entries)
            log->Record(e);
        Painted(*form, *form->MemoLog);
        state.counters["heap_kB"] = HeapInUseKb() - before;
        state.counters["lines"] = log->rowCount();
    }
}

// The floor: a bare QPlainTextEdit set up as the log window's, holding the same
// lines, shown at the end and painted.
void BM_BareTextMemory(benchmark::State& state)
{
    QString text;
    {
        const LogView view;
        for (const LogEntry& e : DownloadEntries(static_cast<int>(state.range(0))))
            text += Tr(LogLine(e, view)) + u'\n';
        text.chop(1);
    }
    for (auto _ : state) {
        auto edit = std::make_unique<QPlainTextEdit>();
        edit->setReadOnly(true);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        edit->setUndoRedoEnabled(false);
        edit->resize(760, 380);
        edit->show();
        Painted(*edit, *edit);
        const double before = HeapInUseKb();
        edit->setPlainText(text);
        Painted(*edit, *edit);
        state.counters["heap_kB"] = HeapInUseKb() - before;
        state.counters["lines"] = edit->document()->blockCount();
    }
}

} // namespace

void RegisterLogBenchmarks(const BenchOptions& o)
{
    Repeated(benchmark::RegisterBenchmark("BM_ExchangeBare", BM_ExchangeBare), o)->Unit(benchmark::kMicrosecond);
    Repeated(benchmark::RegisterBenchmark("BM_ExchangeRecorded", BM_ExchangeRecorded), o)
        ->Unit(benchmark::kMicrosecond);
    Repeated(benchmark::RegisterBenchmark("BM_LogWindowAppend", BM_LogWindowAppend), o)
        ->Args({o.LogEntries, 0})
        ->Args({o.LogEntries, 1})
        ->Unit(benchmark::kMillisecond);
    Repeated(benchmark::RegisterBenchmark("BM_LogLines", BM_LogLines), o)->Arg(o.LogEntries)->Unit(benchmark::kMillisecond);
    for (const auto& [name, fn] : {std::pair{"BM_LogWindowMemory", &BM_LogWindowMemory}, std::pair{"BM_BareTextMemory", &BM_BareTextMemory}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Arg(o.LogMemoryEntries)->Iterations(1)->UseRealTime();
        b->Unit(benchmark::kMillisecond);
        if (o.Repetitions > 1)
            b->Repetitions(5)->ReportAggregatesOnly(true);
    }
}
