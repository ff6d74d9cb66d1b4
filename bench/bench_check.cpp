// `dtuctl check` of a full project, from its start to its exit, beside a bare
// Qt Core program that reads the same file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ProjectFile.h"
#include "Spawn.h"

namespace {

void BM_CheckDtuctl1000(benchmark::State& state)
{
    RunEach(state, {DTU_DTUCTL, "check", FullProjectFile()});
}

void BM_CheckBare1000(benchmark::State& state)
{
    RunEach(state, {DTU_CHECK_BARE, FullProjectFile()});
}

} // namespace

void RegisterCheckBenchmarks(const BenchOptions& o)
{
    Repeated(benchmark::RegisterBenchmark("BM_CheckDtuctl1000", BM_CheckDtuctl1000), o)->Unit(benchmark::kMillisecond);
    Repeated(benchmark::RegisterBenchmark("BM_CheckBare1000", BM_CheckBare1000), o)->Unit(benchmark::kMillisecond);
}
