/*
 * Turns requests to change the variable table into commands on the undo history. A typical method
 * works out row places, builds the matching row texts and passes both with the records to a
 * command, which Push gives to the stack. QUndoStack runs redo inside push, so table and list have
 * already changed when the method returns. The commands keep a reference to target_, so this
 * object must outlive the steps in the history. LoadList and an Edit without a change update the
 * list directly and leave no step.
 */
#include "VarTableEditing.h"

#include <QUndoStack>
#include <numeric>

#include "Gbk.h"
#include "ReplaceVarsCommand.h"
#include "RowTexts.h"
#include "Tr.h"
#include "VarListModel.h"

namespace {

// One set of cells per record in the same order, since the commands pair records and cells by
// index.
std::vector<RowCells> CellsOf(const std::vector<VarRecord>& records)
{
    std::vector<RowCells> cells;
    cells.reserve(records.size());
    for (const VarRecord& record : records)
        cells.push_back(RowTexts(record));
    return cells;
}

} // namespace

// Select starts empty, so steps leave the selection alone until SetSelector fills it. Commands
// refer to target_ rather than copy it, so a later selector also serves steps already in the
// history.
VarTableEditing::VarTableEditing(Project& project, VarListModel& list, QUndoStack& history)
    : project_(project), list_(list), history_(history), target_{project, list, {}}
{
}

void VarTableEditing::SetSelector(Selector select)
{
    target_.Select = std::move(select);
}

void VarTableEditing::Push(QUndoCommand* command)
{
    history_.push(command);
}

int VarTableEditing::PlaceAfter(int current) const
{
    // With 5 variables, current 1 gives 2, and -1 gives 5, the end of the table.
    return current < 0 ? project_.VarCount : current + 1;
}

void VarTableEditing::AddNew(int at, const VarRecord& record)
{
    Push(new InsertVarsCommand(target_, {at}, {record}, {RowTexts(record)},
                               Tr("新建变量 %1").arg(FromGbk(record.VarName()))));
}

void VarTableEditing::Edit(int row, const VarRecord& after)
{
    RowCells cells = RowTexts(after);
    // An equal record would otherwise leave an undo step that changes nothing in the table.
    if (after == project_.Record(row)) {
        list_.ReplaceRow(row, std::move(cells));
        return;
    }
    Push(new ReplaceVarCommand(target_, row, after, std::move(cells), Tr("编辑变量 %1").arg(FromGbk(after.VarName()))));
}

void VarTableEditing::EditMany(const std::vector<int>& rows, const std::vector<VarRecord>& after)
{
    Push(new ReplaceVarsCommand(target_, rows, after, CellsOf(after), Tr("修改 %1 个变量", static_cast<long long>(rows.size())).arg(rows.size())));
}

void VarTableEditing::Delete(const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    // The name has to be read before the push, which removes the record. The count wording is used
    // for two rows or more.
    const QString text = rows.size() == 1
        ? Tr("删除变量 %1").arg(FromGbk(project_.Record(rows.front()).VarName()))
        : Tr("删除 %1 个变量").arg(rows.size());
    Push(new RemoveVarsCommand(target_, rows, text));
}

void VarTableEditing::Cut(const std::vector<int>& rows)
{
    if (!rows.empty())
        Push(new RemoveVarsCommand(target_, rows, Tr("剪切 %1 个变量", static_cast<long long>(rows.size())).arg(rows.size())));
}

bool VarTableEditing::CanShift(const std::vector<int>& rows, bool up) const
{
    return !ShiftMoves(rows, project_.VarCount, up).empty();
}

void VarTableEditing::Shift(const std::vector<int>& rows, bool up)
{
    // CanShift asks the same function, so it answers true exactly when a step would be made here.
    std::vector<BlockMove> moves = ShiftMoves(rows, project_.VarCount, up);
    if (moves.empty())
        return;
    const auto n = static_cast<long long>(rows.size());
    const QString text = up ? Tr("上移 %1 个变量", n) : Tr("下移 %1 个变量", n);
    Push(new MoveVarsCommand(target_, rows, std::move(moves), text.arg(rows.size())));
}

void VarTableEditing::Drop(const std::vector<int>& rows, int destination)
{
    std::vector<BlockMove> moves = GatherMoves(rows, project_.VarCount, destination);
    if (!moves.empty())
        Push(new MoveVarsCommand(target_, rows, std::move(moves), Tr("移动 %1 个变量", static_cast<long long>(rows.size())).arg(rows.size())));
}

QUndoCommand* VarTableEditing::InsertRun(int at, const std::vector<VarRecord>& records, const QString& text)
{
    // Consecutive rows from at: 3 records at row 4 get the places 4, 5 and 6. The command comes
    // back unpushed, and the stack takes ownership once it is pushed.
    std::vector<int> places(records.size());
    std::iota(places.begin(), places.end(), at);
    return new InsertVarsCommand(target_, std::move(places), records, CellsOf(records), text);
}

void VarTableEditing::Insert(int at, const std::vector<VarRecord>& records, const QString& text)
{
    Push(InsertRun(at, records, text));
}

int VarTableEditing::Import(const std::vector<VarRecord>& records, TableMode mode)
{
    const int count = static_cast<int>(records.size());
    const bool append = mode == TableMode::Append;
    // Taken before anything is removed: appending to 5 variables starts at 5, replacing starts at
    // 0.
    const int at = append ? project_.VarCount : 0;
    const QString step = append ? Tr("导入 %1 个变量（追加）", count).arg(count) : Tr("导入 %1 个变量（替换）", count).arg(count);
    // The macro joins removal and insertion, so one undo brings the old rows back.
    history_.beginMacro(step);
    // An empty table skips the removal, because Remove takes an empty result as a refusal.
    // Otherwise the removal must come first, so that the new rows go into an emptied table from
    // row 0.
    if (!append && project_.VarCount > 0) {
        std::vector<int> old(project_.VarCount);
        std::iota(old.begin(), old.end(), 0);
        Push(new RemoveVarsCommand(target_, std::move(old), step));
    }
    Push(InsertRun(at, records, step));
    history_.endMacro();
    return at;
}

std::vector<VarRecord> VarTableEditing::RecordsAt(const std::vector<int>& rows) const
{
    std::vector<VarRecord> records;
    records.reserve(rows.size());
    for (int row : rows)
        records.push_back(project_.Record(row));
    return records;
}

void VarTableEditing::LoadList()
{
    std::vector<RowCells> rows;
    rows.reserve(project_.VarCount);
    for (int i = 0; i < project_.VarCount; ++i)
        rows.push_back(OpenRowTexts(project_.Record(i)));
    list_.SetRows(std::move(rows));
}

void VarTableEditing::StartFreshHistory(bool changed)
{
    // Clearing also puts the stack in its clean state, so resetClean has to come after it.
    history_.clear();
    if (changed)
        history_.resetClean();  // no step leads back to the saved file
}
