// The station's throughput: eight dtusim units on eight slots at once beside one
// unit on one slot, each the fast download of the same project into a SQLite
// database, from the station's start to its end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "SimProcess.h"
#include "Station.h"
#include "StationDb.h"

namespace {

// Times a whole station run: a number of simulated units, one to a slot, each downloading the same
// project. Each iteration makes a new database with a worklist of one item per unit, starts the
// simulators, and only then starts the clock and the station. The clock stops after Wait returns,
// and the run counts as good only if as many units passed as were set up. The databases and the
// units' links lie in a temporary folder that is removed at the end.
void RunStation(benchmark::State& state)
{
    const int units = static_cast<int>(state.range(0));
    const int vars = static_cast<int>(state.range(1));
    auto project = RealisticProject(vars);
    SetParamText(project->Params.CloudAddr, "iot.example.com");
    SetParamText(project->Params.CloudPort, "1883");
    // mkdtemp replaces the six X characters in place, so afterwards the string holds the name of
    // the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "dtu-bench-station-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    int round = 0;
    for (auto _ : state) {
        ++round;
        StationSettings settings;
        // A new name for each round, such as line1.sqlite and then line2.sqlite, so no round finds
        // the finished work of an earlier one.
        settings.DbTarget = (dir / ("line" + std::to_string(round) + ".sqlite")).string();
        settings.StationName = "bench";
        settings.Fast = true;
        settings.Count = units;
        // Declared outside the block below, so the simulators live until the iteration ends, while
        // the database object used for the import is gone before the station starts.
        std::vector<std::unique_ptr<SimProcess>> sims;
        {
            StationDb db;
            std::vector<WorkItem> items;
            for (int i = 0; i < units; ++i) {
                WorkItem w;
                w.DeviceID = "DTU-" + std::to_string(i);
                w.DeviceKey = "key-" + std::to_string(i);
                items.push_back(w);
                const std::string link = (dir / ("unit" + std::to_string(i))).string();
                sims.push_back(std::make_unique<SimProcess>(
                    std::vector<std::string>{"--link", link, "--imei", std::to_string(860000000000000 + i)}));
                // The slot's port is the link its own simulator was told to make, which pairs slot
                // S0 with unit0.
                settings.Slots.push_back({"S" + std::to_string(i), link});
            }
            std::vector<SheetProblem> problems;
            const auto imported = [&] {
                if (!db.Open(settings.DbTarget))
                    return false;
                // A worklist with fewer new items than units counts as a failure, since the
                // station would then have less work than the row claims.
                const Result<int> added = db.Import(items, false, problems);
                return added && *added == units;
            };
            if (!imported()) {
                state.SkipWithError("the worklist could not be made");
                break;
            }
        }
        // Taken after the simulators and the worklist are ready, so their setup is left out of the
        // result.
        const auto started = std::chrono::steady_clock::now();
        Station station(*project, settings);
        if (const Result<> running = station.Start(); !running) {
            state.SkipWithError(Chinese(running.Error()).c_str());
            break;
        }
        // Looking once a millisecond keeps this thread nearly idle and adds little to a run's
        // time.
        while (!station.Finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        station.Wait();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (station.Totals().Passed != units)
            state.SkipWithError("not every unit passed");
    }
    // The error code overload does not throw, so a folder that cannot be removed does not spoil
    // the result.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace

void RegisterStationBenchmarks(const BenchOptions& o)
{
    for (const int units : {1, 8}) {
        // The number of variables comes from the first fast download size in the options, so that
        // list must not be empty. Both rows use the same size and differ only in units.
        auto* b = benchmark::RegisterBenchmark("BM_Station", RunStation)->Args({units, o.FastDownloads.front().first});
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        if (o.Repetitions > 1)
            b->Repetitions(5)->ReportAggregatesOnly(true);
    }
}
