// Open of a project in the real main window (offscreen), beside reading the file
// alone; the list filled directly at two sizes, to see how it grows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTableView>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BenchWindow.h"
#include "ProjectFile.h"
#include "Prompter.h"
#include "RowTexts.h"
#include "SleepWaiter.h"
#include "TFormMain.h"
#include "Transport.h"
#include "VarListModel.h"

namespace {

// Times opening a project in a shown main window, reading the same project file without a window,
// and filling the window's list directly. The two window benchmarks let the window settle inside
// the timed loop, so handling and painting count. After the loop they compare the row count and
// the number of paints with what the work must have produced, and report an error if either falls
// short.
void BM_OpenProject1000(benchmark::State& state)
{
    // Built ahead of the loop, so creating and showing the window is not part of the time.
    ShownWindow window;
    window.prompter.OpenPath = QString::fromStdString(FullProjectFile());
    const int paintsBefore = window.paints.Paints;
    for (auto _ : state) {
        window.form.NOpenClick();
        window.Settle();
    }
    // The message comes first because it tells why an open failed; the row and paint checks would
    // show only the result. Ten iterations need at least ten paints.
    if (!window.prompter.LastMessage.isEmpty())
        state.SkipWithError(window.prompter.LastMessage.toStdString().c_str());
    else if (window.form.ListModel->rowCount() != MaxVarCount)
        state.SkipWithError("the list does not hold the project's variables");
    else if (window.paints.Paints - paintsBefore < state.iterations())
        state.SkipWithError("the list was not painted after each open");
}

void BM_ReadProject1000(benchmark::State& state)
{
    // One project on the heap is filled again by each read, so its allocation is not timed.
    auto project = std::make_unique<Project>();
    const std::string& path = FullProjectFile();
    for (auto _ : state) {
        const Result<> read = ReadProjectFile(*project, path);
        if (!read.Ok())
            state.SkipWithError(Chinese(read.Error()).c_str());
        benchmark::DoNotOptimize(project->VarTable.data());
    }
}

// The rows built as Open builds them and handed to the window's own list, painted.
void BM_ListFill(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    std::vector<VarRecord> records;
    for (int i = 0; i < rows; ++i)
        records.push_back(RealisticRecord(i));
    ShownWindow window;
    const int paintsBefore = window.paints.Paints;
    for (auto _ : state) {
        // Built anew in each iteration because SetRows takes the rows by move; the time therefore
        // covers making the texts as well as showing them.
        std::vector<RowCells> cells;
        cells.reserve(records.size());
        for (const VarRecord& r : records)
            cells.push_back(OpenRowTexts(r));
        window.form.ListModel->SetRows(std::move(cells));
        window.Settle();
    }
    if (window.form.ListModel->rowCount() != rows)
        state.SkipWithError("the list does not hold every row");
    else if (window.paints.Paints - paintsBefore < state.iterations())
        state.SkipWithError("the list was not painted after each fill");
    // Gives a rate in rows per second, which lets the sizes be compared directly: equal rates mean
    // the cost grows in line with the rows.
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

void RegisterOpenBenchmarks(const BenchOptions& o)
{
    Repeated(benchmark::RegisterBenchmark("BM_OpenProject1000", BM_OpenProject1000), o)
        ->Unit(benchmark::kMillisecond);
    Repeated(benchmark::RegisterBenchmark("BM_ReadProject1000", BM_ReadProject1000), o)
        ->Unit(benchmark::kMicrosecond);
    // Kept in a variable because each list size adds its own run to the same benchmark.
    auto* fill = Repeated(benchmark::RegisterBenchmark("BM_ListFill", BM_ListFill), o);
    for (int n : o.ListRows)
        fill->Arg(n);
    fill->Unit(benchmark::kMillisecond);
}
