#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <xlsxwriter.h>

#include "Export.h"
#include "Gbk.h"

namespace {

std::string BenchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            (std::string("dtu_bench_") + std::to_string(getpid()) + "_" + name + ".xlsx")).string();
}

// A full table as an engineer would fill it: Chinese names and units, some
// variables stored, some scaled.
VarRecord RealisticRecord(int i)
{
    static const char* const names[] = {"温度", "压力", "液位", "流量", "电机状态", "阀门开度"};
    static const char* const units[] = {"℃", "MPa", "米", "m³/h", "", "%"};
    VarRecord r;
    const int kind = i % 6;
    r.SetDataType(kind == 4 ? 0 : 1 + i % 4);
    r.SetAddr(static_cast<uint16_t>(i % 128));
    r.SetDecimal(kind == 0 ? 1 : 0);
    std::string name = names[kind];
    name += std::to_string(i);
    r.SetText(VarRecord::VarNameField, Utf8ToGbk(name));
    std::string part = "V";
    part += std::to_string(i);
    r.SetText(VarRecord::PartNameField, part);
    r.SetText(VarRecord::UnitField, Utf8ToGbk(units[kind]));
    r.SetWritable(i % 3 == 0);
    r.SetSafe(i % 5 == 0);
    r.SetStore(i % 2);
    r.SetText(VarRecord::PeriodField, std::to_string(1 + i % 60));
    if (kind == 1 || kind == 5) {
        r.SetMagnify(1);
        r.SetText(VarRecord::InMinField, "0");
        r.SetText(VarRecord::InMaxField, "27648");
        r.SetText(VarRecord::OutMinField, "-10.5");
        r.SetText(VarRecord::OutMaxField, "100.25");
        r.SetOutType(1);
    }
    return r;
}

std::unique_ptr<Project> RealisticProject()
{
    auto project = std::make_unique<Project>();
    for (int i = 0; i < MaxVarCount; ++i)
        project->VarTable[i] = RealisticRecord(i);
    project->VarCount = MaxVarCount;
    return project;
}

void BM_ExportWorkbook1000(benchmark::State& state)
{
    const auto project = RealisticProject();
    const std::string path = BenchPath("export");
    std::string error;
    for (auto _ : state) {
        if (!ExportWorkbook(*project, path, error))
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportWorkbook1000)->Unit(benchmark::kMillisecond);

// The floor: the same 15,015 UTF-8 cells handed to libxlsxwriter with nothing around it.
void BM_PlainLibxlsxwriter1000(benchmark::State& state)
{
    const auto project = RealisticProject();
    std::vector<std::string> cells;
    for (const std::string& text : ExportHeader())
        cells.push_back(GbkToUtf8(text));
    for (int i = 0; i < MaxVarCount; ++i)
        for (const std::string& text : ExportCells(project->VarTable[i], i))
            cells.push_back(GbkToUtf8(text));
    const std::string path = BenchPath("plain");
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        for (size_t n = 0; n < cells.size(); ++n)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(n / ExportColumnCount),
                                   static_cast<lxw_col_t>(n % ExportColumnCount), cells[n].c_str(), nullptr);
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlainLibxlsxwriter1000)->Unit(benchmark::kMillisecond);

// The cell texts alone, without the workbook.
void BM_ExportCells1000(benchmark::State& state)
{
    const auto project = RealisticProject();
    for (auto _ : state) {
        for (int i = 0; i < MaxVarCount; ++i)
            benchmark::DoNotOptimize(ExportCells(project->VarTable[i], i));
    }
}
BENCHMARK(BM_ExportCells1000)->Unit(benchmark::kMicrosecond);

// Rows past the table's limit, to see how the writer grows.
void BM_WriterRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::vector<VarRecord> records;
    for (int i = 0; i < rows; ++i)
        records.push_back(RealisticRecord(i));
    const std::string path = BenchPath("rows");
    std::string error;
    for (auto _ : state) {
        WorkbookWriter writer;
        writer.Start(path);
        writer.WriteRow(0, ExportHeader());
        for (int i = 0; i < rows; ++i)
            writer.WriteRow(i + 1, ExportCells(records[i], i));
        if (!writer.Save(error))
            state.SkipWithError(error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriterRows)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
