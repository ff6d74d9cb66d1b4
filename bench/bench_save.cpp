// Save of a full project, beside plain stdio writing the same bytes, with and
// without an fsync.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "BenchSupport.h"
#include "ProjectFile.h"

namespace {

// Compares WriteProjectFile with stdio writing the bytes of an equal project, and with building
// those bytes in memory alone. The project, and for stdio its image, are made before the timed
// loop, and each iteration writes to the same path again. The file is removed after the loop, once
// its size has been taken where the size is read from disk.
void BM_SaveProject1000(benchmark::State& state)
{
    auto project = RealisticProject();
    project->ProjectPath = BenchPath("save", ".cloud2");
    for (auto _ : state) {
        const Result<> written = WriteProjectFile(*project);
        if (!written.Ok())
            state.SkipWithError(Chinese(written.Error()).c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(project->ProjectPath));
    std::filesystem::remove(project->ProjectPath);
}

// fopen, fwrite, fclose of the same 128,212 bytes; with sync, fflush and fsync before the close.
void PlainStdio(benchmark::State& state, bool sync)
{
    // Rendered once here, so the loop times only the file calls.
    const std::string image = ProjectImage(*RealisticProject());
    const std::string path = BenchPath(sync ? "stdio_sync" : "stdio", ".cloud2");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // A failed open or a short write both leave ok false, and fwrite is not reached without a
        // file.
        bool ok = f && std::fwrite(image.data(), 1, image.size(), f) == image.size();
        // The flush comes first because fsync only reaches what the kernel already has, not what
        // is still in the stdio buffer. With ok last in the chain, both are tried even after a
        // short write, and the earlier failure is kept.
        if (f && sync)
            ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0 && ok;
        // Closed whatever happened before, so no iteration leaks a handle. The result counts too,
        // since without sync the last buffered bytes may be written only here.
        if (f)
            ok = std::fclose(f) == 0 && ok;
        if (!ok)
            state.SkipWithError("stdio write failed");
    }
    state.counters["bytes"] = static_cast<double>(image.size());
    std::filesystem::remove(path);
}

void BM_PlainStdio(benchmark::State& state)
{
    PlainStdio(state, false);
}

void BM_PlainStdioFsync(benchmark::State& state)
{
    PlainStdio(state, true);
}

// The file's bytes alone.
void BM_ProjectImage1000(benchmark::State& state)
{
    const auto project = RealisticProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectImage(*project));
}

} // namespace

void RegisterSaveBenchmarks(const BenchOptions& o)
{
    Repeated(benchmark::RegisterBenchmark("BM_SaveProject1000", BM_SaveProject1000), o)
        ->Unit(benchmark::kMicrosecond);
    Repeated(benchmark::RegisterBenchmark("BM_PlainStdio", BM_PlainStdio), o)->Unit(benchmark::kMicrosecond);
    Repeated(benchmark::RegisterBenchmark("BM_PlainStdioFsync", BM_PlainStdioFsync), o)
        ->Unit(benchmark::kMicrosecond);
    Repeated(benchmark::RegisterBenchmark("BM_ProjectImage1000", BM_ProjectImage1000), o)
        ->Unit(benchmark::kMicrosecond);
}
