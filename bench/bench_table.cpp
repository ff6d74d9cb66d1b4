// The variable table as a file: import and export of a full table, beside reading
// or writing the same file's bytes with nothing around it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "TableFile.h"

namespace {

// One table file of the realistic project per format for the whole run.
const std::string& TableFileOf(const char* suffix)
{
    static std::string paths[2];
    std::string& path = paths[std::string(suffix) == ".csv"];
    if (path.empty()) {
        path = BenchPath("table", suffix);
        std::string error;
        WriteTableFile(*RealisticProject(), path, error);
        RemoveAtExit(path);
    }
    return path;
}

std::string PlainRead(const std::string& path)
{
    std::string bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            bytes.append(buffer, got);
        std::fclose(in);
    }
    return bytes;
}

void Import(benchmark::State& state, const char* suffix)
{
    const std::string& path = TableFileOf(suffix);
    auto project = std::make_unique<Project>();
    for (auto _ : state) {
        std::vector<SheetRow> rows;
        std::string error;
        if (!ReadTableFile(path, rows, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const SheetImport import = ParseSheetRows(rows, true, *project, TableMode::Replace);
        if (import.Records.size() != MaxVarCount) {
            state.SkipWithError("the table did not import whole");
            break;
        }
    }
}

// The floor: the file's bytes read with stdio.
void ReadBytes(benchmark::State& state, const char* suffix)
{
    const std::string& path = TableFileOf(suffix);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(path));
    state.counters["bytes"] = static_cast<double>(PlainRead(path).size());
}

void Export(benchmark::State& state, const char* suffix)
{
    const auto project = RealisticProject();
    const std::string path = BenchPath("export_table", suffix);
    std::string error;
    for (auto _ : state) {
        if (!WriteTableFile(*project, path, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
}

// The floor: the same bytes written with stdio, no temporary and no flush to disk.
void WriteBytes(benchmark::State& state, const char* suffix)
{
    const std::string bytes = PlainRead(TableFileOf(suffix));
    const std::string path = BenchPath("plain_table", suffix);
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    std::filesystem::remove(path);
}

} // namespace

void RegisterTableBenchmarks(const BenchOptions& o)
{
    for (const char* suffix : {".xlsx", ".csv"}) {
        const std::string format = suffix + 1;
        Repeated(benchmark::RegisterBenchmark(("BM_ImportTable1000/" + format).c_str(), Import, suffix), o)
            ->Unit(benchmark::kMillisecond);
        Repeated(benchmark::RegisterBenchmark(("BM_ReadTableBytes/" + format).c_str(), ReadBytes, suffix), o)
            ->Unit(benchmark::kMicrosecond);
        Repeated(benchmark::RegisterBenchmark(("BM_ExportTable1000/" + format).c_str(), Export, suffix), o)
            ->Unit(benchmark::kMillisecond);
        Repeated(benchmark::RegisterBenchmark(("BM_WriteTableBytes/" + format).c_str(), WriteBytes, suffix), o)
            ->Unit(benchmark::kMicrosecond);
    }
}
