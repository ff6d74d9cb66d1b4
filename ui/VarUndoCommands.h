#pragma once
#include <QUndoCommand>
#include <functional>
#include <vector>

#include "Project.h"
#include "RowTexts.h"
#include "TableOps.h"

class VarListModel;

// What a change of the variable table acts on: the table, its list, and a way to
// select the rows a change leaves behind.
struct VarTableTarget {
    Project& Table;
    VarListModel& List;
    std::function<void(const std::vector<int>&)> Select;
};

// Undoable changes of the variable table. Each calls the table operation and the
// matching list change, in redo and in undo; the list keeps its own texts, so the
// commands carry them too. An operation that does not fit the table (changed
// behind the history's back) changes nothing, and its command turns obsolete, so
// the history drops it rather than keep a step that would do something else.

// Rows that come and go: what one of these inserts, the other removes.
class VarRowsCommand : public QUndoCommand {
protected:
    VarRowsCommand(VarTableTarget& target, std::vector<int> rows, const QString& text);
    // False, the command obsolete, when the table operation refused.
    bool Insert();
    bool Remove();

    VarTableTarget& target_;
    std::vector<int> rows_;
    std::vector<VarRecord> records_;
    std::vector<RowCells> cells_;
};

class InsertVarsCommand : public VarRowsCommand {
public:
    // select: the new rows become the selection (a new variable leaves it alone).
    InsertVarsCommand(VarTableTarget& target, std::vector<int> rows, std::vector<VarRecord> records,
                      std::vector<RowCells> cells, const QString& text, bool select = true);
    void redo() override;
    void undo() override;

private:
    bool select_;
};

class RemoveVarsCommand : public VarRowsCommand {
public:
    RemoveVarsCommand(VarTableTarget& target, std::vector<int> rows, const QString& text);
    void redo() override;
    void undo() override;
};

class ReplaceVarCommand : public QUndoCommand {
public:
    // The table still holds the record before the change.
    ReplaceVarCommand(VarTableTarget& target, int row, const VarRecord& after, RowCells afterCells,
                      const QString& text);
    void redo() override;
    void undo() override;

private:
    void Put(const VarRecord& record, const RowCells& cells);

    VarTableTarget& target_;
    int row_;
    VarRecord before_;
    VarRecord after_;
    RowCells beforeCells_;
    RowCells afterCells_;
};

class MoveVarsCommand : public QUndoCommand {
public:
    // rows: the rows that move, selected afterwards where they land.
    MoveVarsCommand(VarTableTarget& target, std::vector<int> rows, std::vector<BlockMove> moves, const QString& text);
    void redo() override;
    void undo() override;

private:
    // The moves in turn; when one is refused, the ones made are taken back.
    bool Apply(const std::vector<BlockMove>& moves);

    VarTableTarget& target_;
    std::vector<int> rows_;
    std::vector<BlockMove> moves_;
};
