// A download to dtusim over a real pseudo-terminal, beside the protocol's own
// floor (one 200 ms poll per command), and the fast download beside an ideal
// stop-and-wait client on the same terminal, with dtusim paced at 9600 and
// 115200 baud and unpaced.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "BenchSupport.h"
#include "Download.h"
#include "FakePrompter.h"
#include "GuiWaiter.h"
#include "TFormLog.h"
#include "TrafficLogModel.h"
#include "Params.h"
#include "PortParams.h"
#include "RecordingTransport.h"
#include "SerialTransport.h"
#include "SimProcess.h"
#include "SleepWaiter.h"

namespace {

constexpr double PollMs = 200;
constexpr int FixedCommands = 7;
constexpr int Baud = 9600;
constexpr double BitsPerByte = 10;  // 8N1: start, eight data bits, stop

std::vector<std::string> SampleCommands(int count)
{
    auto project = RealisticProject(count);
    project->Params.UartCode = PackUartCode(0, 1, 0, 0);
    project->Params.PLCAddr = 1;
    SetParamText(project->Params.CloudAddr, "iot.example.com");
    SetParamText(project->Params.CloudPort, "1883");
    SetParamText(project->Params.DeviceID, "dev1");
    SetParamText(project->Params.DeviceKey, "key1");
    return BuildDownloadCommands(*project);
}

// Counts the bytes that went over the line, both ways.
struct ByteCount : LogSink {
    void Record(LogEntry entry) override { Bytes += entry.Bytes.size(); }
    size_t Bytes = 0;
};

// One dtusim per pace for the whole run, so that both clients meet the same
// terminal; 0 is unpaced.
const std::string& SimPath(int baud)
{
    static std::map<int, std::unique_ptr<SimProcess>> sims;
    auto& sim = sims[baud];
    if (!sim) {
        std::vector<std::string> args = {"--duration", "3600"};
        if (baud > 0)
            args.insert(args.end(), {"--baud", std::to_string(baud)});
        sim = std::make_unique<SimProcess>(args);
    }
    return sim->Path;
}

// The window's way: its waiter handles the events between commands and the
// communication log is recorded into the open log window.
struct WindowSide {
    TrafficLogModel Log;
    Project Shown;
    FakePrompter Prompter;
    TFormLog Form{Log, Shown, Prompter};
    GuiWaiter Waiter;
};

void RunDownload(benchmark::State& state, bool fast, int baud, bool window = false)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> commands = SampleCommands(count);
    const std::string& path = SimPath(baud);
    if (path.empty()) {
        state.SkipWithError("dtusim did not start");
        return;
    }
    SerialTransport port;
    port.SetPortParams(PortParamsText(path, std::to_string(baud > 0 ? baud : Baud), "N", "8", "1"));
    if (const Result<> opened = port.Open(); !opened) {
        state.SkipWithError(Chinese(opened.Error()).c_str());
        return;
    }
    ByteCount counted;
    std::unique_ptr<WindowSide> shown;
    if (window) {
        shown = std::make_unique<WindowSide>();
        shown->Form.show();
        QApplication::processEvents();
    }
    RecordingTransport line(port, shown ? static_cast<LogSink&>(shown->Log) : counted);
    SleepWaiter sleeper;
    Waiter& waiter = shown ? static_cast<Waiter&>(shown->Waiter) : sleeper;
    DownloadOptions options;
    options.Fast = fast;
    size_t bytes = 0;
    for (auto _ : state) {
        counted.Bytes = 0;
        const DownloadOutcome outcome = DownloadConfiguration(line, waiter, commands, nullptr, options);
        if (!outcome.Accepted)
            state.SkipWithError(("command " + std::to_string(outcome.FailedIndex) + " was not accepted").c_str());
        bytes = counted.Bytes;
    }
    state.counters["floor_ms"] = (FixedCommands + count) * PollMs;
    state.counters["wire_ms"] = static_cast<double>(bytes) * BitsPerByte / (baud > 0 ? baud : Baud) * 1000;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["commands"] = static_cast<double>(commands.size());
}

void BM_Download(benchmark::State& state)
{
    RunDownload(state, false, 0);
}

// range(0) variables, range(1) dtusim's baud (0: unpaced).
void BM_DownloadFast(benchmark::State& state)
{
    RunDownload(state, true, static_cast<int>(state.range(1)));
}

// The same from the window, with its log window open.
void BM_DownloadFastWindow(benchmark::State& state)
{
    RunDownload(state, true, static_cast<int>(state.range(1)), true);
}

// The floor of the fast download: a stop-and-wait client on the bare terminal that
// sends each command as soon as "OK\r\n" has been read, nothing else.
void BM_IdealClient(benchmark::State& state)
{
    const std::vector<std::string> commands = SampleCommands(static_cast<int>(state.range(0)));
    const std::string& path = SimPath(static_cast<int>(state.range(1)));
    SimClient client(path);
    if (path.empty() || !client.IsOpen()) {
        state.SkipWithError("dtusim did not start");
        return;
    }
    for (auto _ : state)
        for (const std::string& command : commands)
            if (client.Ask(command) != "OK\r\n") {
                state.SkipWithError(("no OK to " + command).c_str());
                return;
            }
}

} // namespace

void RegisterDownloadBenchmarks(const BenchOptions& o)
{
    auto* b = benchmark::RegisterBenchmark("BM_Download", BM_Download)->Arg(o.DownloadVars);
    b->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    if (o.Repetitions > 1)
        b->Repetitions(3)->ReportAggregatesOnly(true);
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> sides[] = {{"BM_DownloadFast", BM_DownloadFast},
                                                       {"BM_DownloadFastWindow", BM_DownloadFastWindow},
                                                       {"BM_IdealClient", BM_IdealClient}};
    for (const auto& [name, fn] : sides) {
        auto* f = benchmark::RegisterBenchmark(name, fn);
        for (const auto& [vars, baud] : o.FastDownloads)
            f->Args({vars, baud});
        f->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
        if (o.Repetitions > 1)
            f->Repetitions(7)->ReportAggregatesOnly(true);
    }
}
