// Undo and redo of a large delete, and a paste of many rows, through the real
// main window (offscreen), beside the table operations and the row reader alone.
#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "BenchWindow.h"
#include "SheetRows.h"
#include "TableOps.h"
#include "VarListModel.h"

namespace {

constexpr int Half = MaxVarCount / 2;

// A file of the realistic project's first rows, for the whole run.
const std::string& ProjectFileOf(int count)
{
    static const std::string path = [count] {
        auto project = RealisticProject(count);
        project->ProjectPath = BenchPath("half", ".cloud2");
        WriteFixture(*project);
        RemoveAtExit(project->ProjectPath);
        return project->ProjectPath;
    }();
    return path;
}

// The window with a project opened through its own Open command.
struct OpenedWindow : ShownWindow {
    explicit OpenedWindow(const std::string& path)
    {
        prompter.OpenPath = QString::fromStdString(path);
        form.NOpenClick();
        Settle();
    }
};

// Every other row: as many separate runs as rows, the list's hardest case.
std::vector<int> EveryOtherRow()
{
    std::vector<int> rows;
    for (int i = 0; i < MaxVarCount; i += 2)
        rows.push_back(i);
    return rows;
}

void DeleteHalf(OpenedWindow& w, benchmark::State& state)
{
    w.form.SelectRows(EveryOtherRow());
    w.form.ButtonDelClick();
    w.Settle();
    if (w.project->VarCount != Half)
        state.SkipWithError("the delete did not remove 500 rows");
}

void BM_UndoDelete500(benchmark::State& state)
{
    OpenedWindow w(FullProjectFile());
    DeleteHalf(w, state);
    for (auto _ : state) {
        w.form.UndoStack->undo();
        w.Settle();
        state.PauseTiming();
        w.form.UndoStack->redo();
        w.Settle();
        state.ResumeTiming();
    }
}

void BM_RedoDelete500(benchmark::State& state)
{
    OpenedWindow w(FullProjectFile());
    DeleteHalf(w, state);
    for (auto _ : state) {
        state.PauseTiming();
        w.form.UndoStack->undo();
        w.Settle();
        state.ResumeTiming();
        w.form.UndoStack->redo();
        w.Settle();
    }
    if (w.form.ListModel->rowCount() != Half)
        state.SkipWithError("the list does not follow the table");
}

// The same change on the table alone, there and back.
void BM_RemoveInsertRecords500(benchmark::State& state)
{
    auto project = RealisticProject();
    const std::vector<int> rows = EveryOtherRow();
    for (auto _ : state) {
        const std::vector<VarRecord> removed = RemoveRecords(*project, rows);
        InsertRecordsAt(*project, rows, removed);
        benchmark::DoNotOptimize(project->VarTable.data());
    }
}

// The second half of the realistic table as the clipboard would carry it.
const std::string& PasteText()
{
    static const std::string text = [] {
        auto all = RealisticProject();
        return TableRowsText(all->VarTable.data() + Half, Half, true);
    }();
    return text;
}

void BM_Paste500(benchmark::State& state)
{
    OpenedWindow w(ProjectFileOf(Half));
    QGuiApplication::clipboard()->setText(QString::fromStdString(PasteText()));
    for (auto _ : state) {
        w.form.NPasteClick();
        w.Settle();
        state.PauseTiming();
        if (w.project->VarCount != MaxVarCount) {
            state.SkipWithError(("the paste was refused: " + w.prompter.LastMessage.toStdString()).c_str());
            break;
        }
        w.form.UndoStack->undo();
        w.Settle();
        state.ResumeTiming();
    }
}

// Reading the same rows through the table file's reader and checks, alone.
void BM_ParseRows500(benchmark::State& state)
{
    auto project = RealisticProject(Half);
    for (auto _ : state) {
        const Result<std::vector<SheetRow>> rows = SplitDelimited(PasteText(), '\t');
        if (!rows) {
            state.SkipWithError(Chinese(rows.Error()).c_str());
            break;
        }
        const SheetImport import = ParseSheetRows(*rows, true, *project, TableMode::Append);
        if (!import.Ok())
            state.SkipWithError("the rows were refused");
        benchmark::DoNotOptimize(import.Records.data());
    }
}

} // namespace

void RegisterEditBenchmarks(const BenchOptions& o)
{
    using Run = void (*)(benchmark::State&);
    const std::pair<const char*, Run> window[] = {
        {"BM_UndoDelete500", BM_UndoDelete500}, {"BM_RedoDelete500", BM_RedoDelete500}, {"BM_Paste500", BM_Paste500}};
    for (const auto& [name, run] : window)
        Repeated(benchmark::RegisterBenchmark(name, run), o)->Unit(benchmark::kMillisecond);
    const std::pair<const char*, Run> core[] = {
        {"BM_RemoveInsertRecords500", BM_RemoveInsertRecords500}, {"BM_ParseRows500", BM_ParseRows500}};
    for (const auto& [name, run] : core)
        Repeated(benchmark::RegisterBenchmark(name, run), o)->Unit(benchmark::kMicrosecond);
}
