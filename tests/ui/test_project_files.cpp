// The file commands controller on its own: a project, its list and history, the
// boxes scripted and the window's part played by the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <memory>

#include "FakePrompter.h"
#include "NamedRecord.h"
#include "ProjectFile.h"
#include "ProjectFiles.h"
#include "TableFile.h"
#include "VarListModel.h"
#include "VarTableEditing.h"

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class ProjectFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        FillNamed(*project, 3);
        MarkSaved(*project);
        editing.LoadList();
    }

    QString PathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static QByteArray Contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ProjectFilesView View()
    {
        ProjectFilesView v;
        v.Commit = [this] { ++commits; return commitOk; };
        v.CommitShownPage = [this] { ++commits; return commitOk; };
        v.ShowParams = [] {};
        v.ShowCaption = [this] { captions.push_back(project->ProjectPath); };
        v.Unsaved = [this] { return !history.isClean(); };
        v.Select = [this](const std::vector<int>& rows) { selected = rows; };
        return v;
    }

    QTemporaryDir dir;
    std::unique_ptr<Project> project = std::make_unique<Project>();
    VarListModel list;
    QUndoStack history;
    VarTableEditing editing{*project, list, history};
    FakePrompter prompter;
    int commits = 0;
    bool commitOk = true;
    std::vector<std::string> captions;
    std::vector<int> selected;
    ProjectFiles files{*project, prompter, editing, history, View()};
};

// Save stores the page first and writes only what was committed; a name that
// cannot be written does not stick, and the history stays unsaved.
TEST_F(ProjectFilesTest, SaveCommitsFirstAndANameThatFailsDoesNotStick)
{
    editing.Delete({1});
    commitOk = false;
    EXPECT_FALSE(files.Save());
    EXPECT_EQ(prompter.Log.size(), 0u);  // refused before any dialog
    commitOk = true;

    prompter.FileAnswers = {PathOf("no/such/folder/a.cloud2")};
    EXPECT_FALSE(files.Save());
    EXPECT_EQ(project->ProjectPath, "");
    EXPECT_EQ(captions.back(), "");
    EXPECT_FALSE(history.isClean());
    EXPECT_TRUE(prompter.Last().Text.startsWith(U("保存项目文件"))) << prompter.Last().Text.toStdString();

    prompter.FileAnswers = {PathOf("a.cloud2")};
    EXPECT_TRUE(files.Save());
    EXPECT_EQ(captions.back(), PathOf("a.cloud2").toStdString());
    EXPECT_TRUE(history.isClean());
    EXPECT_EQ(Contents(PathOf("a.cloud2")).toStdString(), ProjectImage(*project));
    EXPECT_EQ(commits, 3);
}

// A table file comes in as one step, checked against the page's windows, all or
// nothing; the first row it brought is selected.
TEST_F(ProjectFilesTest, ImportIsOneStepAndARefusedPageImportsNothing)
{
    auto source = std::make_unique<Project>();
    source->VarTable[0] = Named("in0", 50);
    source->VarTable[1] = Named("in1", 51);
    source->VarCount = 2;
    const Result<> written = WriteTableFile(*source, PathOf("t.csv").toStdString());
    ASSERT_TRUE(written) << Chinese(written.Error());
    const std::string before = ProjectImage(*project);

    commitOk = false;
    prompter.FileAnswers = {PathOf("t.csv")};
    prompter.ImportAnswers = {Prompter::ImportChoice::Append};
    files.ImportTable();
    EXPECT_EQ(ProjectImage(*project), before);
    EXPECT_EQ(history.count(), 0);

    commitOk = true;
    prompter.FileAnswers = {PathOf("t.csv")};
    prompter.ImportAnswers = {Prompter::ImportChoice::Append};
    files.ImportTable();
    ASSERT_EQ(project->VarCount, 5);
    EXPECT_EQ(project->VarTable[3].VarName().Bytes(), "in0");
    EXPECT_EQ(list.Text(4, 3), "in1");
    EXPECT_EQ(selected, std::vector<int>{3});
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(prompter.Last().Text, U("已导入 2 个变量。"));
    history.undo();
    EXPECT_EQ(ProjectImage(*project), before);
}

// Opening asks about unsaved work first; a file that cannot be read keeps the
// project and its history as they were.
TEST_F(ProjectFilesTest, OpenAsksAboutUnsavedWorkAndKeepsTheProjectWhenItFails)
{
    editing.Delete({0});
    const std::string before = ProjectImage(*project);
    prompter.SaveAnswers = {Prompter::SaveChoice::Cancel};
    files.Open();
    EXPECT_EQ(prompter.Last().Kind, "ask");
    EXPECT_EQ(prompter.Kinds().count(U("open")), 0);

    prompter.SaveAnswers = {Prompter::SaveChoice::Discard};
    prompter.FileAnswers = {PathOf("missing.cloud2")};
    files.Open();
    EXPECT_TRUE(prompter.Last().Text.startsWith(U("无法打开项目文件"))) << prompter.Last().Text.toStdString();
    EXPECT_EQ(ProjectImage(*project), before);
    EXPECT_EQ(history.count(), 1);
    EXPECT_TRUE(captions.empty());
}

} // namespace
