// A download to dtusim over a real pseudo-terminal, beside the protocol's own
// floor (one 200 ms poll per command), and the fast download beside the wire's:
// the bytes of the commands and their replies at the port's baud rate.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Download.h"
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

void RunDownload(benchmark::State& state, bool fast)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::string> commands = SampleCommands(count);
    SimProcess sim({"--duration", "120"});
    if (sim.Path.empty()) {
        state.SkipWithError("dtusim did not start");
        return;
    }
    SerialTransport port;
    port.SetPortParams(PortParamsText(sim.Path, std::to_string(Baud), "N", "8", "1"));
    std::string error;
    if (!port.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ByteCount counted;
    RecordingTransport line(port, counted);
    SleepWaiter waiter;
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
    state.counters["wire_ms"] = static_cast<double>(bytes) * BitsPerByte / Baud * 1000;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["commands"] = static_cast<double>(commands.size());
}

void BM_Download(benchmark::State& state)
{
    RunDownload(state, false);
}

void BM_DownloadFast(benchmark::State& state)
{
    RunDownload(state, true);
}

} // namespace

void RegisterDownloadBenchmarks(const BenchOptions& o)
{
    auto* b = benchmark::RegisterBenchmark("BM_Download", BM_Download)->Arg(o.DownloadVars);
    b->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    if (o.Repetitions > 1)
        b->Repetitions(3)->ReportAggregatesOnly(true);
    auto* f = benchmark::RegisterBenchmark("BM_DownloadFast", BM_DownloadFast)->Arg(o.FastDownloadVars);
    f->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    if (o.Repetitions > 1)
        f->Repetitions(7)->ReportAggregatesOnly(true);
}
