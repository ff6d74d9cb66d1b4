/*
 * Checks the undoable edits of the variable table on three levels: the project's bytes, the rows
 * the list holds and the Qt signals the list sends. The fixture fills a project and a list model
 * with the same six rows and joins them in one target; commands made for that target run when they
 * are pushed on a QUndoStack. Images of both sides taken around a push, undo or redo are then
 * compared, so a command that updates just one side is caught.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "NamedRecord.h"
#include "ProjectFile.h"
#include "ReplaceVarsCommand.h"
#include "RowTexts.h"
#include "VarListModel.h"
#include "VarUndoCommands.h"

namespace {

// A table of six records and its list, built as Open builds rows, so that a
// command must carry the list's own texts to give them back.
class UndoTest : public testing::Test {
protected:
    // Runs before each test and is also called by hand between cases. It appends to rows, so a
    // second call needs rows emptied first, or the list would get twelve rows for six records.
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i) {
            project->Record(i) = Named("v" + std::to_string(i), static_cast<uint16_t>(i));
            rows.push_back(OpenRowTexts(project->Record(i)));
        }
        project->VarCount = 6;
        list.SetRows(rows);
    }

    std::vector<RowCells> ListRows() const
    {
        std::vector<RowCells> all;
        for (int i = 0; i < list.rowCount(); ++i)
            all.push_back(list.Row(i));
        return all;
    }

    // Order matters here: target refers to project and list, so it comes after them, and stack
    // comes last so that it and its commands are destroyed before the target they work on.
    std::unique_ptr<Project> project = std::make_unique<Project>();
    VarListModel list;
    std::vector<RowCells> rows;
    std::vector<int> selected;
    // The callback keeps the last selection a command asked for, which lets a test compare it
    // without a table view.
    VarTableTarget target{*project, list, [this](const std::vector<int>& r) { selected = r; }};
    QUndoStack stack;
};

TEST_F(UndoTest, UndoAndRedoGiveBackTheTableByteForByte)
{
    const VarRecord edited = Named("edited", 40);
    struct Case {
        const char* What;
        std::function<QUndoCommand*(VarTableTarget&)> Make;
        std::vector<int> SelectedAfterUndo;
    };
    // The insert positions count in the finished table: 7 lies past the six old rows but fits
    // among the nine that result. Undoing an insert selects nothing, while undoing the other
    // commands selects the rows they were given, at their old places.
    const Case cases[] = {
        {"insert", [](VarTableTarget& t) {
             return new InsertVarsCommand(t, {0, 3, 7}, {Named("a", 9), Named("b", 9), Named("c", 9)},
                                          {RowTexts(Named("a", 9)), RowTexts(Named("b", 9)), RowTexts(Named("c", 9))},
                                          "insert");
         }, {}},
        {"remove", [](VarTableTarget& t) { return new RemoveVarsCommand(t, {0, 2, 3, 5}, "remove"); }, {0, 2, 3, 5}},
        {"replace", [&](VarTableTarget& t) { return new ReplaceVarCommand(t, 4, edited, RowTexts(edited), "edit"); }, {4}},
        {"shift", [](VarTableTarget& t) { return new MoveVarsCommand(t, {1, 2, 4}, ShiftMoves({1, 2, 4}, 6, true), "up"); }, {1, 2, 4}},
        {"gather", [](VarTableTarget& t) { return new MoveVarsCommand(t, {0, 5}, GatherMoves({0, 5}, 6, 3), "drag"); }, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string before = ProjectImage(*project);
        stack.push(c.Make(target));
        const std::string after = ProjectImage(*project);
        const std::vector<RowCells> afterRows = ListRows();
        // A command that did nothing would pass every comparison below, so the push must have
        // changed the bytes.
        ASSERT_NE(after, before);
        ASSERT_EQ(list.rowCount(), project->VarCount);
        // The second round undoes a redone command, not just a freshly pushed one, so texts or
        // records lost in the first redo would show.
        for (int round = 0; round < 2; ++round) {
            stack.undo();
            EXPECT_EQ(ProjectImage(*project), before);
            EXPECT_EQ(ListRows(), rows);
            EXPECT_EQ(selected, c.SelectedAfterUndo);
            stack.redo();
            EXPECT_EQ(ProjectImage(*project), after);
            EXPECT_EQ(ListRows(), afterRows);
        }
        // Leaves the six original rows for the next case; the next push then drops this undone
        // command from the stack.
        stack.undo();
    }
}

// A step that no longer fits the table (changed behind the history's back)
// changes neither the table nor the list and leaves the history, whether it meets
// the change at its push or at its undo; a step of several parts is all or none.
TEST_F(UndoTest, AStepThatNoLongerFitsChangesNothingAndLeavesTheHistory)
{
    const VarRecord x = Named("x", 40);
    // Takes rows out of both the project and the list without a command, so the two still agree
    // but the history knows nothing of it.
    const auto shrink = [this](std::vector<int> gone) {
        RemoveRecords(*project, gone);
        list.RemoveRows(gone);
    };
    struct Case {
        const char* What;
        std::function<QUndoCommand*(VarTableTarget&)> Make;
        std::function<void()> Behind;  // none: the push itself meets the misfit
    };
    const Case cases[] = {
        {"insert past the end", [&](VarTableTarget& t) {
             // Two inserts into six rows make eight, so position 9 cannot exist although position
             // 0 could. Row 0 must not be inserted alone.
             return new InsertVarsCommand(t, {0, 9}, {x, x}, {RowTexts(x), RowTexts(x)}, "insert");
         }, {}},
        {"remove past the end", [](VarTableTarget& t) { return new RemoveVarsCommand(t, {2, 6}, "remove"); }, {}},
        {"move past the end", [](VarTableTarget& t) { return new MoveVarsCommand(t, {4}, {{4, 3, 0}}, "move"); }, {}},
        {"second move refused", [](VarTableTarget& t) {
             // The first move fits, but the second takes three rows from row 4, which reaches past
             // the six (4 + 3 = 7). The first must not remain in effect.
             return new MoveVarsCommand(t, {5}, {{5, 1, 0}, {4, 3, 0}}, "move");
         }, {}},
        {"edit undone after the row went", [&](VarTableTarget& t) {
             return new ReplaceVarCommand(t, 4, x, RowTexts(x), "edit");
         }, [&] { shrink({3, 4, 5}); }},
        {"edit of many undone after a row went", [&](VarTableTarget& t) {
             // After the shrink three rows are left: row 1 could still be given back, row 4 could
             // not, so neither may be touched.
             return new ReplaceVarsCommand(t, {1, 4}, {x, x}, {RowTexts(x), RowTexts(x)}, "edit");
         }, [&] { shrink({3, 4, 5}); }},
        {"insert undone after the rows moved on", [&](VarTableTarget& t) {
             // The insert makes eight rows and the shrink leaves three, the inserted ones now at 1
             // and 2 instead of 6 and 7. An undo by the old positions finds no such rows.
             return new InsertVarsCommand(t, {6, 7}, {x, x}, {RowTexts(x), RowTexts(x)}, "insert");
         }, [&] { shrink({0, 1, 2, 3, 4}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The history is emptied before the table is refilled, since its commands belong to the
        // previous case's rows.
        stack.clear();
        rows.clear();
        SetUp();
        QUndoCommand* command = c.Make(target);
        std::string image = ProjectImage(*project);
        std::vector<RowCells> shown = ListRows();
        stack.push(command);
        if (c.Behind) {
            // The push has to succeed here, or the undo below would have nothing to run into.
            ASSERT_EQ(stack.count(), 1);
            c.Behind();
            // The expected state is taken again after the change from outside, because the failed
            // undo must keep that change too.
            image = ProjectImage(*project);
            shown = ListRows();
            stack.undo();
        }
        EXPECT_EQ(stack.count(), 0);
        EXPECT_FALSE(stack.canUndo());
        EXPECT_FALSE(stack.canRedo());
        EXPECT_EQ(ProjectImage(*project), image);
        EXPECT_EQ(ListRows(), shown);
    }
}

TEST_F(UndoTest, TheListAnnouncesEachChangeByRows)
{
    // The spies start after SetUp has filled the list, so a reset counted here can only come from
    // the commands.
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

    stack.push(new RemoveVarsCommand(target, {1, 3, 4}, "remove"));
    ASSERT_EQ(removed.count(), 2);  // one signal per run, the later run first
    // Arguments 1 and 2 of rowsRemoved are the first and last row. Rows 1, 3 and 4 form the runs
    // 3-4 and 1-1; taking the later one first keeps the number of the earlier one valid.
    EXPECT_EQ(removed[0][1].toInt(), 3);
    EXPECT_EQ(removed[0][2].toInt(), 4);
    EXPECT_EQ(removed[1][1].toInt(), 1);
    stack.undo();
    EXPECT_EQ(inserted.count(), 2);

    stack.push(new ReplaceVarCommand(target, 2, Named("x", 2), RowTexts(Named("x", 2)), "edit"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);

    stack.push(new MoveVarsCommand(target, {5}, ShiftMoves({5}, 6, true), "up"));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    // Row 5 went up by one, so its name now stands in row 4.
    EXPECT_EQ(list.Text(4, 3), "v5");
}

} // namespace
