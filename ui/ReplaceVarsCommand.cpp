#include "ReplaceVarsCommand.h"

#include "VarListModel.h"

ReplaceVarsCommand::ReplaceVarsCommand(VarTableTarget& target, std::vector<int> rows, std::vector<VarRecord> after,
                                       std::vector<RowCells> afterCells, const QString& text)
    : QUndoCommand(text), target_(target), rows_(std::move(rows)), after_(std::move(after)),
      afterCells_(std::move(afterCells))
{
    for (int row : rows_) {
        before_.push_back(target.Table.VarTable.at(static_cast<size_t>(row)));
        beforeCells_.push_back(target.List.Row(row));
    }
}

void ReplaceVarsCommand::Put(const std::vector<VarRecord>& records, const std::vector<RowCells>& cells)
{
    for (size_t k = 0; k < rows_.size(); ++k)
        if (ReplaceRecord(target_.Table, rows_[k], records[k]))
            target_.List.ReplaceRow(rows_[k], cells[k]);
    if (target_.Select)
        target_.Select(rows_);
}

void ReplaceVarsCommand::redo()
{
    Put(after_, afterCells_);
}

void ReplaceVarsCommand::undo()
{
    Put(before_, beforeCells_);
}
