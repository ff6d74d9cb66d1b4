#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "Project.h"
#include "TableOps.h"
#include "TableRows.h"
#include "VarUndoCommands.h"

class QUndoCommand;
class QUndoStack;
class VarListModel;

// Editing the variable table, without widgets: every change is one step of the
// undo history over the table operations and the list; the row arithmetic of
// the window's commands (where new rows go, what a move shifts) lives here.
class VarTableEditing {
public:
    using Selector = std::function<void(const std::vector<int>&)>;

    VarTableEditing(Project& project, VarListModel& list, QUndoStack& history);

    // Where a step leaves its rows selected; none: the selection is left alone.
    void SetSelector(Selector select);

    // After the current row (-1: none), as a new variable, a paste or a run goes.
    int PlaceAfter(int current) const;
    void AddNew(int at, const VarRecord& record);
    // The editor's record for row: a change is a step; an unchanged record is only
    // redrawn, as the editor builds rows.
    void Edit(int row, const VarRecord& after);
    // One field set for many rows: after holds a record for each.
    void EditMany(const std::vector<int>& rows, const std::vector<VarRecord>& after);
    void Delete(const std::vector<int>& rows);
    void Cut(const std::vector<int>& rows);
    // Whether the rows can shift one place that way, and the shift.
    bool CanShift(const std::vector<int>& rows, bool up) const;
    void Shift(const std::vector<int>& rows, bool up);
    // The rows dropped before the row at destination (0 to VarCount).
    void Drop(const std::vector<int>& rows, int destination);
    // The step that inserts records from row at on (a paste, a run, a read).
    QUndoCommand* InsertRun(int at, const std::vector<VarRecord>& records, const QString& text);
    void Insert(int at, const std::vector<VarRecord>& records, const QString& text);
    // A table file's records: appended, or in place of every row; one step. Gives
    // the first imported row.
    int Import(const std::vector<VarRecord>& records, TableMode mode);

    std::vector<VarRecord> RecordsAt(const std::vector<int>& rows) const;
    const VarRecord& RecordAt(int row) const { return project_.Record(row); }
    // The slot after the last record, which a new variable is stored over (the
    // bytes behind its texts' ends go with it), and which keeps the last one
    // accepted; only while the table has room.
    const VarRecord& Spare() const { return project_.VarTable.at(project_.VarCount); }
    void KeepInSpare(const VarRecord& record) { project_.VarTable.at(project_.VarCount) = record; }

    // The list anew from the table (Open), and the history forgotten; changed:
    // the table differs from the saved file, so no step leads back to it.
    void LoadList();
    void StartFreshHistory(bool changed);

    VarTableTarget& Target() { return target_; }

private:
    void Push(QUndoCommand* command);

    Project& project_;
    VarListModel& list_;
    QUndoStack& history_;
    VarTableTarget target_;
};
