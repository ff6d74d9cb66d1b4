#include "ReplaceVarsCommand.h"

#include "VarListModel.h"

ReplaceVarsCommand::ReplaceVarsCommand(VarTableTarget& target, std::vector<int> rows, std::vector<VarRecord> after,
                                       std::vector<RowCells> afterCells, const QString& text)
    : QUndoCommand(text), target_(target), rows_(std::move(rows)), after_(std::move(after)),
      afterCells_(std::move(afterCells))
{
    for (int row : rows_) {
        before_.push_back(target.Table.Record(row));
        beforeCells_.push_back(target.List.Row(row));
    }
}

bool ReplaceVarsCommand::Put(const std::vector<VarRecord>& records, const std::vector<RowCells>& cells,
                             const std::vector<VarRecord>& others)
{
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (ReplaceRecord(target_.Table, rows_[k], records[k]))
            continue;
        // Rows behind the table's end: the rows written so far get theirs back.
        while (k-- > 0)
            ReplaceRecord(target_.Table, rows_[k], others[k]);
        setObsolete(true);
        return false;
    }
    for (size_t k = 0; k < rows_.size(); ++k)
        target_.List.ReplaceRow(rows_[k], cells[k]);
    if (target_.Select)
        target_.Select(rows_);
    return true;
}

void ReplaceVarsCommand::redo()
{
    Put(after_, afterCells_, before_);
}

void ReplaceVarsCommand::undo()
{
    Put(before_, beforeCells_, after_);
}
