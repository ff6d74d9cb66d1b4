// 1000 variables read from plcsim over a real pseudo-terminal by the Modbus
// master, plcsim taking the line time of every frame at 115200 baud; beside the
// wire: the bytes of the requests and answers at that rate.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "LibModbusLink.h"
#include "PlcRead.h"
#include "SimProcess.h"

namespace {

// Measures one pass of ReadPlcTable over a simulated PLC and puts the calculated line time of the
// same requests beside it. The map file must be complete before plcsim starts, and plcsim must
// have a path before the link opens it; a failure of either ends the benchmark. The same baud rate
// goes to the simulator, the link and the calculation, so the two times can be compared.
constexpr int Baud = 115200;
constexpr double BitsPerByte = 10;  // 8N1
constexpr size_t RequestBytes = 8;   // station, function, address, count, CRC

void BM_PlcRead(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto project = RealisticProject(count);
    const std::vector<VarRecord> records(project->VarTable.begin(), project->VarTable.begin() + count);
    const std::string map = BenchPath("plcmap", ".csv");
    RemoveAtExit(map);
    {
        // The inner scope closes the stream, so the whole map is written out before plcsim is
        // given its path.
        std::ofstream out(map);
        for (int a = 0; a < 128; ++a)
            out << "0X," << a << ",1\n";
        for (int a = 0; a < 130; ++a)
            out << "4X," << a << "," << a * 7 << "\n";
    }
    SimProcess sim({"--duration", "120", "--baud", std::to_string(Baud), map}, "plcsim");
    if (sim.Path.empty()) {
        state.SkipWithError("plcsim did not start");
        return;
    }
    LibModbusLink link;
    if (const Result<> opened = link.Open({sim.Path, Baud, "N", 8, 1}, 500); !opened) {
        state.SkipWithError(Chinese(opened.Error()).c_str());
        return;
    }
    PlcReadOptions options;
    int requests = 0;
    for (auto _ : state) {
        const PlcReadOutcome outcome = ReadPlcTable(link, records, options);
        if (outcome.Failed > 0)
            state.SkipWithError((std::to_string(outcome.Failed) + " variables were not read").c_str());
        // Overwritten and not summed, so the counter tells the requests of one pass.
        requests = outcome.Requests;
    }
    size_t bytes = 0;
    // An answer has 5 bytes around its data: station, function, byte count and a two-byte CRC. Ten
    // coils pack into (10 + 7) / 8 = 2 bytes, 15 with the request; ten registers take 20, 33 in
    // all, or about 2.9 ms at 115200 baud.
    for (const PlcRequest& q : GroupPlcRequests(records))
        bytes += RequestBytes + 5 + (q.Coils ? (static_cast<size_t>(q.Count) + 7) / 8 : 2 * static_cast<size_t>(q.Count));
    state.counters["wire_ms"] = static_cast<double>(bytes) * BitsPerByte / Baud * 1000;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["requests"] = requests;
}

} // namespace

void RegisterPlcBenchmarks(const BenchOptions& o)
{
    auto* b = benchmark::RegisterBenchmark("BM_PlcRead", BM_PlcRead)->Arg(o.Quick ? 100 : 1000);
    b->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    if (o.Repetitions > 1)
        b->Repetitions(7)->ReportAggregatesOnly(true);
}
