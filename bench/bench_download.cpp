// A download to dtusim over a real pseudo-terminal, beside the protocol's own
// floor: one 200 ms poll per command.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Download.h"
#include "Params.h"
#include "PortParams.h"
#include "SerialTransport.h"
#include "SimProcess.h"
#include "SleepWaiter.h"

namespace {

constexpr double PollMs = 200;
constexpr int FixedCommands = 7;

void BM_Download(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto project = RealisticProject(count);
    project->Params.UartCode = PackUartCode(0, 1, 0, 0);
    project->Params.PLCAddr = 1;
    SetParamText(project->Params.CloudAddr, "iot.example.com");
    SetParamText(project->Params.CloudPort, "1883");
    SetParamText(project->Params.DeviceID, "dev1");
    SetParamText(project->Params.DeviceKey, "key1");
    const std::vector<std::string> commands = BuildDownloadCommands(*project);

    SimProcess sim({"--duration", "120"});
    if (sim.Path.empty()) {
        state.SkipWithError("dtusim did not start");
        return;
    }
    SerialTransport port;
    port.SetPortParams(PortParamsText(sim.Path, "9600", "N", "8", "1"));
    std::string error;
    if (!port.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SleepWaiter waiter;
    for (auto _ : state) {
        const DownloadOutcome outcome = DownloadConfiguration(port, waiter, commands, nullptr);
        if (!outcome.Accepted)
            state.SkipWithError(("command " + std::to_string(outcome.FailedIndex) + " was not accepted").c_str());
    }
    state.counters["floor_ms"] = (FixedCommands + count) * PollMs;
    state.counters["commands"] = static_cast<double>(commands.size());
}

} // namespace

void RegisterDownloadBenchmarks(const BenchOptions& o)
{
    auto* b = benchmark::RegisterBenchmark("BM_Download", BM_Download)->Arg(o.DownloadVars);
    b->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    if (o.Repetitions > 1)
        b->Repetitions(3)->ReportAggregatesOnly(true);
}
