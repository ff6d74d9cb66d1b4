// The table editing controller on its own: a project, its list and the undo
// history, no window.
#include <gtest/gtest.h>

#include <QUndoStack>
#include <memory>

#include "NamedRecord.h"
#include "ProjectFile.h"
#include "RowTexts.h"
#include "VarListModel.h"
#include "VarTableEditing.h"

namespace {

class TableEditingTest : public testing::Test {
protected:
    void SetUp() override
    {
        FillNamed(*project, 5);
        editing.LoadList();
        editing.SetSelector([this](const std::vector<int>& rows) { selected = rows; });
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < project->VarCount; ++i) {
            names.push_back(project->Record(i).VarName().Bytes());
            EXPECT_EQ(list.Text(i, 3).toStdString(), names.back()) << "list row " << i;
        }
        EXPECT_EQ(list.rowCount(), project->VarCount);
        return names;
    }

    std::unique_ptr<Project> project = std::make_unique<Project>();
    VarListModel list;
    QUndoStack history;
    VarTableEditing editing{*project, list, history};
    std::vector<int> selected;
};

using NameList = std::vector<std::string>;

// Each command's rows land where the window's commands put them, as one step
// named for what it did, which undo takes back byte for byte.
TEST_F(TableEditingTest, EachCommandIsOneStepThatUndoTakesBack)
{
    const VarRecord x = Named("x", 9);
    const VarRecord y = Named("y", 9);
    struct Case {
        const char* What;
        std::function<void(VarTableEditing&)> Run;
        NameList After;
        const char* Step;
        std::vector<int> Selected;
    };
    const Case cases[] = {
        {"new after the current row", [&](VarTableEditing& e) { e.AddNew(e.PlaceAfter(1), x); },
         {"v0", "v1", "x", "v2", "v3", "v4"}, "新建变量 x", {2}},
        {"new with no current row", [&](VarTableEditing& e) { e.AddNew(e.PlaceAfter(-1), x); },
         {"v0", "v1", "v2", "v3", "v4", "x"}, "新建变量 x", {5}},
        {"paste after the last row", [&](VarTableEditing& e) { e.Insert(e.PlaceAfter(4), {x, y}, "粘贴 2 个变量"); },
         {"v0", "v1", "v2", "v3", "v4", "x", "y"}, "粘贴 2 个变量", {5, 6}},
        {"edit", [&](VarTableEditing& e) { e.Edit(3, x); }, {"v0", "v1", "v2", "x", "v4"}, "编辑变量 x", {3}},
        {"edit of many", [&](VarTableEditing& e) { e.EditMany({0, 4}, {x, y}); },
         {"x", "v1", "v2", "v3", "y"}, "修改 2 个变量", {0, 4}},
        {"delete one", [](VarTableEditing& e) { e.Delete({2}); }, {"v0", "v1", "v3", "v4"}, "删除变量 v2", {2}},
        {"delete many", [](VarTableEditing& e) { e.Delete({0, 4}); }, {"v1", "v2", "v3"}, "删除 2 个变量", {2}},
        {"cut", [](VarTableEditing& e) { e.Cut({3, 4}); }, {"v0", "v1", "v2"}, "剪切 2 个变量", {2}},
        {"shift up", [](VarTableEditing& e) { e.Shift({1, 3}, true); }, {"v1", "v0", "v3", "v2", "v4"},
         "上移 2 个变量", {0, 2}},
        {"drop", [](VarTableEditing& e) { e.Drop({0, 4}, 2); }, {"v1", "v0", "v4", "v2", "v3"}, "移动 2 个变量", {1, 2}},
        {"import appended", [&](VarTableEditing& e) { EXPECT_EQ(e.Import({x}, TableMode::Append), 5); },
         {"v0", "v1", "v2", "v3", "v4", "x"}, "导入 1 个变量（追加）", {5}},
        {"import in place of all", [&](VarTableEditing& e) { EXPECT_EQ(e.Import({x, y}, TableMode::Replace), 0); },
         {"x", "y"}, "导入 2 个变量（替换）", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        history.clear();
        selected.clear();
        const std::string before = ProjectImage(*project);
        const NameList names = Shown();
        c.Run(editing);
        EXPECT_EQ(Shown(), c.After);
        EXPECT_EQ(selected, c.Selected);
        ASSERT_EQ(history.count(), 1);
        EXPECT_EQ(history.undoText(), QString::fromUtf8(c.Step));
        history.undo();
        EXPECT_EQ(ProjectImage(*project), before);
        EXPECT_EQ(Shown(), names);
    }
}

// What the commands leave alone: a move past the table's end, an unchanged edit
// (only redrawn, as the editor builds the row).
TEST_F(TableEditingTest, NothingToDoMakesNoStep)
{
    EXPECT_FALSE(editing.CanShift({0, 2}, true));
    EXPECT_FALSE(editing.CanShift({4}, false));
    EXPECT_TRUE(editing.CanShift({4}, true));
    editing.Shift({0, 2}, true);
    editing.Drop({1, 2}, 2);
    editing.Delete({});

    VarRecord coil = Named("c", 3);
    coil.SetDataType(0);
    project->VarTable[1] = coil;
    editing.LoadList();
    ASSERT_NE(list.Row(1), RowTexts(coil));  // Open names the data types its own way
    editing.Edit(1, coil);
    EXPECT_EQ(list.Row(1), RowTexts(coil));
    EXPECT_EQ(history.count(), 0);
}

// A new history after Open or New: clean when the table is the saved one, else
// with no step that leads back to the file.
TEST_F(TableEditingTest, FreshHistoryKnowsWhetherTheTableIsSaved)
{
    editing.Delete({0});
    editing.StartFreshHistory(false);
    EXPECT_EQ(history.count(), 0);
    EXPECT_TRUE(history.isClean());
    editing.Delete({0});
    editing.StartFreshHistory(true);
    EXPECT_FALSE(history.isClean());
    EXPECT_EQ(history.count(), 0);
}

} // namespace
