// Export of the variable table, beside libxlsxwriter doing nothing but the cells.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "BenchSupport.h"
#include "Export.h"
#include "Gbk.h"
#include "SheetRows.h"
#include "Spawn.h"

namespace {

// Measures the variable table's export in layers, so that the cost of each can be told apart. The
// innermost layer builds the cell texts, the next hands ready cells to libxlsxwriter, then comes
// the whole export in this process, and last dtuctl as a process beside a small program fed the
// same cells from a file. Inputs are prepared before the timed loops and outputs removed after
// them. The registering function at the end gives the benchmarks their names, units and sizes.
void BM_ExportWorkbook1000(benchmark::State& state)
{
    const auto project = RealisticProject();
    const std::string path = BenchPath("export", ".xlsx");
    for (auto _ : state) {
        if (const Result<> exported = ExportWorkbook(*project, path); !exported)
            state.SkipWithError(Chinese(exported.Error()).c_str());
    }
    std::filesystem::remove(path);
}

// The floor: the same 15,015 UTF-8 cells handed to libxlsxwriter with nothing around it.
void BM_PlainLibxlsxwriter1000(benchmark::State& state)
{
    const auto project = RealisticProject();
    // The cells are converted to UTF-8 before the loop, so neither building the texts nor the
    // conversion from GBK counts in the floor. The header comes first, then one run of cells per
    // record, all in one flat list.
    std::vector<std::string> cells;
    for (const Gbk& text : ExportHeader())
        cells.push_back(GbkToUtf8(text));
    for (int i = 0; i < MaxVarCount; ++i)
        for (const Gbk& text : ExportCells(project->Record(i), i))
            cells.push_back(GbkToUtf8(text));
    const std::string path = BenchPath("plain", ".xlsx");
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        // The flat index gives the position: with 15 columns, n = 16 is row 1, column 1, the
        // second cell of the first record.
        for (size_t n = 0; n < cells.size(); ++n)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(n / ExportColumnCount),
                                   static_cast<lxw_col_t>(n % ExportColumnCount), cells[n].c_str(), nullptr);
        // libxlsxwriter assembles and writes the file, and frees the workbook, in this call, so it
        // has to stay inside the timed loop.
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
    state.counters["cells"] = static_cast<double>(cells.size());
    std::filesystem::remove(path);
}

// The cell texts alone, without the workbook.
void BM_ExportCells1000(benchmark::State& state)
{
    const auto project = RealisticProject();
    for (auto _ : state) {
        // One iteration is the whole table without its header. DoNotOptimize keeps the unused
        // texts from being optimized away.
        for (int i = 0; i < MaxVarCount; ++i)
            benchmark::DoNotOptimize(ExportCells(project->Record(i), i));
    }
}

// Rows past the table's limit, to see how the writer grows.
void BM_WriterRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::vector<VarRecord> records;
    // The records are made one by one rather than taken from a project, since their number may
    // pass MaxVarCount.
    for (int i = 0; i < rows; ++i)
        records.push_back(RealisticRecord(i));
    const std::string path = BenchPath("rows", ".xlsx");
    for (auto _ : state) {
        WorkbookWriter writer;
        if (const Result<> started = writer.Start(path); !started) {
            state.SkipWithError(Chinese(started.Error()).c_str());
            // Without a started writer there is nothing to write to, so the loop ends here.
            break;
        }
        writer.WriteRow(0, ExportHeader());
        int i = 0;
        for (const VarRecord& r : records) {
            // Sheet row 0 holds the header, so record i goes to row i + 1, while ExportCells still
            // gets the index from zero.
            writer.WriteRow(i + 1, ExportCells(r, i));
            ++i;
        }
        if (const Result<> saved = writer.Save(); !saved)
            state.SkipWithError(Chinese(saved.Error()).c_str());
    }
    // The total over all iterations lets the library report rows per second, a figure that can be
    // compared between sizes.
    state.SetItemsProcessed(state.iterations() * rows);
    std::filesystem::remove(path);
}

// The cells of an export as UTF-8 lines of tab-separated cells, for the C program.
const std::string& CellsFile(bool cloud)
{
    // Slot 0 is the table file's cells, slot 1 the cloud workbook's. Each is written on first use
    // and its path kept for later repetitions.
    static std::string paths[2];
    std::string& path = paths[cloud];
    if (path.empty()) {
        const auto project = RealisticProject();
        std::vector<std::vector<std::string>> rows;
        if (cloud) {
            rows.emplace_back();
            for (const Gbk& text : ExportHeader())
                rows.back().push_back(GbkToUtf8(text));
            for (int i = 0; i < MaxVarCount; ++i) {
                rows.emplace_back();
                for (const Gbk& text : ExportCells(project->Record(i), i))
                    rows.back().push_back(GbkToUtf8(text));
            }
        } else {
            rows = TableCells(project->VarTable.data(), MaxVarCount, true);
        }
        std::string text;
        for (const auto& row : rows) {
            // The tab goes before each cell but the first, so cells a and b become "a", tab, "b",
            // line end, with no empty cell at the end.
            for (size_t c = 0; c < row.size(); ++c)
                text += (c ? "\t" : "") + row[c];
            text += "\n";
        }
        path = BenchPath(cloud ? "cloud_cells" : "table_cells", ".tsv");
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        // The file is shared by later repetitions, so it can go only when the program exits.
        RemoveAtExit(path);
    }
    return path;
}

// A run of the program per repetition; its output, the last argument, goes after.
void RunEachAndRemove(benchmark::State& state, const std::vector<std::string>& args)
{
    RunEach(state, args);
    std::filesystem::remove(args.back());
}

// dtuctl's exports as processes, start to exit, beside the C program.
void BM_ExportProcess(benchmark::State& state, bool cloud)
{
    RunEachAndRemove(state, {DTU_DTUCTL, cloud ? "export" : "export-table", FullProjectFile(),
                    BenchPath(cloud ? "process_cloud" : "process_table", ".xlsx")});
}

// With the workbook options of the export it stands beside: the table file is
// streamed (constant_memory), the cloud workbook is not.
void BM_ExportFloorProcess(benchmark::State& state, bool cloud)
{
    const std::string out = BenchPath(cloud ? "floor_cloud" : "floor_table", ".xlsx");
    // The output path must stay last: RunEachAndRemove deletes its last argument, and with the
    // order changed it would delete the kept cells file. CellsFile runs while the arguments are
    // built, before RunEach starts, so writing the input is not timed.
    if (cloud)
        RunEachAndRemove(state, {DTU_EXPORT_FLOOR, CellsFile(cloud), out});
    else
        RunEachAndRemove(state, {DTU_EXPORT_FLOOR, "--constant-memory", CellsFile(cloud), out});
}

} // namespace

void RegisterExportBenchmarks(const BenchOptions& o)
{
    Repeated(benchmark::RegisterBenchmark("BM_ExportWorkbook1000", BM_ExportWorkbook1000), o)
        ->Unit(benchmark::kMillisecond);
    Repeated(benchmark::RegisterBenchmark("BM_PlainLibxlsxwriter1000", BM_PlainLibxlsxwriter1000), o)
        ->Unit(benchmark::kMillisecond);
    Repeated(benchmark::RegisterBenchmark("BM_ExportCells1000", BM_ExportCells1000), o)
        ->Unit(benchmark::kMicrosecond);
    // The flag is bound to the function at registration, and the suffix keeps the two names apart,
    // as in BM_ExportProcess/table and BM_ExportProcess/cloud.
    for (const bool cloud : {false, true}) {
        const std::string which = cloud ? "/cloud" : "/table";
        Repeated(benchmark::RegisterBenchmark(("BM_ExportProcess" + which).c_str(), BM_ExportProcess, cloud), o)
            ->Unit(benchmark::kMillisecond);
        Repeated(benchmark::RegisterBenchmark(("BM_ExportFloorProcess" + which).c_str(), BM_ExportFloorProcess, cloud),
                 o)
            ->Unit(benchmark::kMillisecond);
    }
    auto* rows = Repeated(benchmark::RegisterBenchmark("BM_WriterRows", BM_WriterRows), o);
    // Each size becomes a benchmark of its own, read back as range(0), so the list needs at least
    // one entry.
    for (int n : o.ExportRows)
        rows->Arg(n);
    rows->Unit(benchmark::kMillisecond);
}
