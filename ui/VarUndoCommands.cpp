/*
 * Carries out the undoable changes on the table and its list together. Each command tries the
 * table operation first and touches the list only when that succeeded, so the two stay row for row
 * alike. A refusal marks the command obsolete and skips the selection that would follow. Insert
 * and Remove share rows_, records_ and cells_: a removal fills the last two, and the insertion
 * that reverses it puts them back.
 */
#include "VarUndoCommands.h"

#include <algorithm>

#include "VarListModel.h"

namespace {

void Select(VarTableTarget& target, const std::vector<int>& rows)
{
    // Calling an empty std::function throws, so a target without a selector is passed over.
    if (target.Select)
        target.Select(rows);
}

} // namespace

VarRowsCommand::VarRowsCommand(VarTableTarget& target, std::vector<int> rows, const QString& text)
    : QUndoCommand(text), target_(target), rows_(std::move(rows))
{
}

bool VarRowsCommand::Insert()
{
    // rows_ and records_ go in by index, and the list gets the same rows_ with cells_.
    if (!InsertRecordsAt(target_.Table, rows_, records_)) {
        setObsolete(true);
        return false;
    }
    target_.List.InsertRows(rows_, cells_);
    return true;
}

bool VarRowsCommand::Remove()
{
    std::vector<VarRecord> removed = RemoveRecords(target_.Table, rows_);
    if (removed.empty()) {
        setObsolete(true);
        return false;
    }
    // What was really removed replaces the stored copies, so the opposite step restores the
    // table's records and the list's texts as they stood at this moment.
    records_ = std::move(removed);
    cells_ = target_.List.RemoveRows(rows_);
    return true;
}

InsertVarsCommand::InsertVarsCommand(VarTableTarget& target, std::vector<int> rows, std::vector<VarRecord> records,
                                     std::vector<RowCells> cells, const QString& text, bool select)
    : VarRowsCommand(target, std::move(rows), text), select_(select)
{
    records_ = std::move(records);
    cells_ = std::move(cells);
}

void InsertVarsCommand::redo()
{
    if (Insert() && select_)
        Select(target_, rows_);
}

void InsertVarsCommand::undo()
{
    if (Remove())
        Select(target_, {});
}

RemoveVarsCommand::RemoveVarsCommand(VarTableTarget& target, std::vector<int> rows, const QString& text)
    : VarRowsCommand(target, std::move(rows), text)
{
}

void RemoveVarsCommand::redo()
{
    // A selection of many ranges would follow every removed run; drop it first.
    Select(target_, {});
    if (!Remove())
        return;
    // The row after the removed ones takes the selection (the last row when they
    // were at the end), so that a second Delete acts on what the user sees selected.
    const int count = target_.Table.VarCount;
    // The last removed row plus one, less the number removed. Removing 2, 3 and 5 of 8 gives 5 + 1
    // - 3 = 3, where old row 6 now stands. Removing 6 and 7 gives 6, cut to 5, the last row left.
    // An emptied table selects nothing.
    if (count > 0 && !rows_.empty())
        Select(target_, {std::min(rows_.back() + 1 - static_cast<int>(rows_.size()), count - 1)});
}

void RemoveVarsCommand::undo()
{
    if (Insert())
        Select(target_, rows_);
}

// The state to return to is copied here from table and list, so the command must be built before
// the change is made.
ReplaceVarCommand::ReplaceVarCommand(VarTableTarget& target, int row, const VarRecord& after, RowCells afterCells,
                                     const QString& text)
    : QUndoCommand(text),
      target_(target),
      row_(row),
      before_(target.Table.Record(row)),
      after_(after),
      beforeCells_(target.List.Row(row)),
      afterCells_(std::move(afterCells))
{
}

void ReplaceVarCommand::Put(const VarRecord& record, const RowCells& cells)
{
    if (!ReplaceRecord(target_.Table, row_, record)) {
        setObsolete(true);
        return;
    }
    target_.List.ReplaceRow(row_, cells);
    Select(target_, {row_});
}

void ReplaceVarCommand::redo()
{
    Put(after_, afterCells_);
}

void ReplaceVarCommand::undo()
{
    Put(before_, beforeCells_);
}

MoveVarsCommand::MoveVarsCommand(VarTableTarget& target, std::vector<int> rows, std::vector<BlockMove> moves,
                                 const QString& text)
    : QUndoCommand(text), target_(target), rows_(std::move(rows)), moves_(std::move(moves))
{
}

bool MoveVarsCommand::Apply(const std::vector<BlockMove>& moves)
{
    for (size_t k = 0; k < moves.size(); ++k) {
        if (MoveRecords(target_.Table, moves[k])) {
            target_.List.MoveRows(moves[k]);
            continue;
        }
        // Goes back from the move before the refused one to the first. If moves[2] is refused,
        // moves[1] is reversed and then moves[0], because each inverse fits only the row order its
        // own move left.
        while (k-- > 0) {
            const BlockMove back = InverseMove(moves[k]);
            MoveRecords(target_.Table, back);
            target_.List.MoveRows(back);
        }
        setObsolete(true);
        return false;
    }
    return true;
}

void MoveVarsCommand::redo()
{
    // rows_ keeps the places before the move, and the landing places are worked out from it. Undo
    // can therefore select rows_ as it is.
    if (Apply(moves_))
        Select(target_, RowsAfterMoves(rows_, moves_));
}

void MoveVarsCommand::undo()
{
    std::vector<BlockMove> back;
    // The last move is reversed first, since later moves count rows in the order the earlier ones
    // left.
    for (auto m = moves_.rbegin(); m != moves_.rend(); ++m)
        back.push_back(InverseMove(*m));
    if (Apply(back))
        Select(target_, rows_);
}
