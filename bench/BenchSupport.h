#pragma once
// What every benchmark here shares: the run's settings and the sample project.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "Gbk.h"
#include "Project.h"
#include "ProjectFile.h"

// Full runs take medians over several repetitions; the quick run checks that
// everything still builds and runs, with small sizes and one repetition.
struct BenchOptions {
    bool Quick = false;
    // Many short repetitions rather than a few long ones: taking turns, the two
    // sides of a ratio meet the same moments of a noisy machine.
    int Repetitions = 15;
    double MinTime = 0.1;  // seconds per repetition
    int ExportRows[3] = {100, 1000, 5000};
    int ListRows[2] = {1000, 10000};
    int DownloadVars = 50;
    int LogEntries = 10000;  // appended to the open log window
    int LogMemoryEntries = 100000;  // the full log window whose memory is measured
    // The fast download's runs: variables, and dtusim's baud (0: unpaced).
    std::vector<std::pair<int, int>> FastDownloads = {{100, 9600}, {1000, 115200}, {1000, 0}};
    int Launches = 10;  // start-up: programs started, each
};

// The settings of a full run, or of the quick one.
inline BenchOptions MakeOptions(bool quick)
{
    BenchOptions o;
    if (quick) {
        o.Quick = true;
        o.Repetitions = 1;
        o.MinTime = 0.02;
        o.ExportRows[2] = 2000;
        o.ListRows[0] = 100;
        o.ListRows[1] = 1000;
        o.DownloadVars = 2;
        o.LogEntries = 1000;
        o.LogMemoryEntries = 2000;
        o.FastDownloads = {{2, 115200}, {2, 0}};
        o.Launches = 1;
    }
    return o;
}

// Repetitions and their medians alone, for a benchmark of many short iterations.
inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, const BenchOptions& o)
{
    return b->Repetitions(o.Repetitions)->ReportAggregatesOnly(true)->MinTime(o.MinTime)->UseRealTime();
}

// A name in the temporary folder that no other run uses.
inline std::string BenchPath(const char* name, const char* suffix)
{
    return (std::filesystem::temp_directory_path() /
            (std::string("dtu_bench_") + std::to_string(getpid()) + "_" + name + suffix))
        .string();
}

// Files that live for the whole run, removed when it ends.
inline void RemoveAtExit(const std::string& path)
{
    static std::vector<std::string> paths;
    static const bool registered = [] {
        std::atexit([] {
            for (const std::string& p : paths)
                std::filesystem::remove(p);
        });
        return true;
    }();
    (void)registered;
    paths.push_back(path);
}

// A benchmark's fixture file, written or the run stops: a missing file would
// time nothing.
inline void WriteFixture(const Project& project)
{
    if (const Result<> written = WriteProjectFile(project); !written) {
        std::fprintf(stderr, "%s\n", Chinese(written.Error()).c_str());
        std::exit(1);
    }
}

// A full table as an engineer would fill it: Chinese names and units, some
// variables stored, some scaled.
inline VarRecord RealisticRecord(int i)
{
    // Names within the editor's 10 bytes, as an import takes them.
    static const char* const names[] = {"温度", "压力", "液位", "流量", "电机", "阀门"};
    static const char* const units[] = {"℃", "MPa", "米", "m³/h", "", "%"};
    VarRecord r;
    const int kind = i % 6;
    r.SetDataType(kind == 4 ? 0u : 1u + static_cast<unsigned>(i % 4));
    r.SetAddr(static_cast<uint16_t>(i % 128));
    r.SetDecimal(kind == 0 ? 1 : 0);
    std::string name = names[kind];
    name += std::to_string(i);
    r.SetText(VarRecord::VarNameField, Utf8ToGbk(name));
    std::string part = "V";
    part += std::to_string(i);
    r.SetText(VarRecord::PartNameField, Gbk(part));
    r.SetText(VarRecord::UnitField, Utf8ToGbk(units[kind]));
    r.SetWritable(i % 3 == 0);
    r.SetSafe(i % 5 == 0);
    r.SetStore(static_cast<uint8_t>(i % 2));
    r.SetText(VarRecord::PeriodField, Gbk(std::to_string(1 + i % 60)));
    if (kind == 1 || kind == 5) {
        r.SetMagnify(1);
        r.SetText(VarRecord::InMinField, Gbk("0"));
        r.SetText(VarRecord::InMaxField, Gbk("27648"));
        r.SetText(VarRecord::OutMinField, Gbk("-10.5"));
        r.SetText(VarRecord::OutMaxField, Gbk("100.25"));
        r.SetOutType(1);
    }
    return r;
}

inline std::unique_ptr<Project> RealisticProject(int count = MaxVarCount)
{
    auto project = std::make_unique<Project>();
    for (int i = 0; i < count; ++i)
        project->Record(i) = RealisticRecord(i);
    project->VarCount = static_cast<uint16_t>(count);
    return project;
}

// One file of a full realistic project for the whole run, shared by every
// benchmark that reads one.
inline const std::string& FullProjectFile()
{
    static const std::string path = [] {
        auto project = RealisticProject();
        project->ProjectPath = BenchPath("project", ".cloud2");
        WriteFixture(*project);
        RemoveAtExit(project->ProjectPath);
        return project->ProjectPath;
    }();
    return path;
}

// Each file of benchmarks registers its own, sized for the run.
void RegisterExportBenchmarks(const BenchOptions& options);
void RegisterOpenBenchmarks(const BenchOptions& options);
void RegisterSaveBenchmarks(const BenchOptions& options);
void RegisterDownloadBenchmarks(const BenchOptions& options);
void RegisterCheckBenchmarks(const BenchOptions& options);
void RegisterEditBenchmarks(const BenchOptions& options);
void RegisterTableBenchmarks(const BenchOptions& options);
void RegisterLogBenchmarks(const BenchOptions& options);
void RegisterStationBenchmarks(const BenchOptions& options);
void RegisterPlcBenchmarks(const BenchOptions& options);
// The hostile table files' names, in the order of their benchmarks' arguments.
std::vector<std::string> RegisterHostileBenchmarks(const BenchOptions& options);
// Why they are left out (no Xvfb to start the programs under), or empty.
std::string RegisterStartBenchmarks(const BenchOptions& options);
