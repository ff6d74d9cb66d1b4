#pragma once
#include <QUndoCommand>
#include <vector>

#include "VarUndoCommands.h"

// Several rows rewritten in one step (one field set for many variables): each
// row keeps its place; the rows stay selected, in redo and in undo. A row behind
// the table's end makes the whole step change nothing and turn obsolete.
class ReplaceVarsCommand : public QUndoCommand {
public:
    // The table still holds the records before the change.
    ReplaceVarsCommand(VarTableTarget& target, std::vector<int> rows, std::vector<VarRecord> after,
                       std::vector<RowCells> afterCells, const QString& text);
    void redo() override;
    void undo() override;

private:
    // All rows or none; others: what the rows hold on the other side of the step.
    bool Put(const std::vector<VarRecord>& records, const std::vector<RowCells>& cells,
             const std::vector<VarRecord>& others);

    VarTableTarget& target_;
    std::vector<int> rows_;
    std::vector<VarRecord> before_;
    std::vector<VarRecord> after_;
    std::vector<RowCells> beforeCells_;
    std::vector<RowCells> afterCells_;
};
