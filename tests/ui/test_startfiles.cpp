/*
 * Exercises the ways the main window reaches a project file: the command line's argument, the
 * recent list with its menu, and the folder its dialogs start in. The fixture gives the form a
 * recent list stored in a settings file under a temporary folder, so a successful open shows both
 * in the caption and in that list. The tests write real project files, open them through the form,
 * then check the list, the scripted prompter's log or the raw bytes of the settings.
 */
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "RecentFiles.h"
#include "RunApplication.h"

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone, which has to be void for that; the calling test runs
// on with the failure recorded.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class StartFilesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form->SetRecentFiles(&recent);
    }

    QString PathOf(const QString& name) const { return dir.filePath(name); }

    // A project of n variables in the folder, named name.
    QString MakeProject(const QString& name, int n)
    {
        Project source;
        for (int i = 0; i < n; ++i) {
            VarRecord& r = source.Record(i);
            r.SetDataType(1);
            r.SetAddr(static_cast<uint16_t>(i));
            r.SetText(VarRecord::VarNameField, Gbk("v" + std::to_string(i)));
        }
        // The count is set after the rows are filled; n = 3 gives v0, v1 and v2 at addresses 0 to
        // 2.
        source.VarCount = static_cast<uint16_t>(n);
        // ProjectPath holds bytes in the file system's encoding, so a name such as 站点 A.cloud2
        // goes through encodeName.
        source.ProjectPath = QFile::encodeName(PathOf(name)).toStdString();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(WriteProjectFile(source).Ok());
        return PathOf(name);
    }

    QStringList RecentEntries()
    {
        // The signal is emitted by hand so the entries are read as they stand on opening, without
        // popping the menu up.
        emit form->ui.NRecent->aboutToShow();
        QStringList texts;
        for (QAction* a : form->ui.NRecent->actions())
            texts << a->text();
        return texts;
    }

    // Declaration order matters here: settings is built from dir, and recent from settings.
    QTemporaryDir dir;
    QString settings = dir.filePath(QStringLiteral("config/dtuconfig.ini"));
    RecentFiles recent{settings};
};

TEST_F(StartFilesTest, TheCommandLinesFileOpensWithItsRowsAndPathInTheCaption)
{
    const QString path = MakeProject(QStringLiteral("站点 A.cloud2"), 3);
    EXPECT_EQ(ProjectArgument({"dtuconfig", path, "other.cloud2"}), path);
    EXPECT_EQ(ProjectArgument({"dtuconfig", "-style", path}), path) << "an option is no file";
    EXPECT_EQ(ProjectArgument({"dtuconfig"}), QString());

    ASSERT_TRUE(form->OpenProject(ProjectArgument({"dtuconfig", path})));
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(2, 3), "v2");
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(path));
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(recent.Paths(), QStringList{path});
}

TEST_F(StartFilesTest, AFileThatCannotBeReadSaysSoAndLeavesTheProjectUntitled)
{
    WriteBytes(PathOf("short.cloud2"), QByteArray(10, '\0'));
    for (const QString& path : {PathOf("short.cloud2"), PathOf("missing.cloud2")}) {
        prompter.Log.clear();
        EXPECT_FALSE(form->OpenProject(path));
        ASSERT_EQ(prompter.Kinds(), QStringList{"message"});
        EXPECT_TRUE(prompter.Last().Text.startsWith(U("无法打开项目文件“") + path + U("”："))) << prompter.Last().Text.toStdString();
        EXPECT_EQ(Caption(), TFormMain::DefaultCaption());
        EXPECT_TRUE(project->ProjectPath.empty());
    }
    EXPECT_TRUE(recent.Paths().isEmpty());
}

TEST_F(StartFilesTest, RecentListKeepsEightNewestFirstAndDropsAMissingFile)
{
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << MakeProject(QStringLiteral("p%1.cloud2").arg(i), 1);
    for (const QString& path : paths)
        ASSERT_TRUE(form->OpenProject(path));
    ASSERT_TRUE(form->OpenProject(paths[5]));  // again: moves to the front, once
    // p0 to p9 were opened in turn, then p5 again. It leaves its old place between p6 and p4, and
    // with eight kept, p1 and p0 fall off the end.
    QStringList expected{paths[5], paths[9], paths[8], paths[7], paths[6], paths[4], paths[3], paths[2]};
    EXPECT_EQ(recent.Paths(), expected);
    const QStringList entries = RecentEntries();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[1], U("&2 ") + paths[9]);

    // A recent entry opens its project, as 打开 would.
    emit form->ui.NRecent->aboutToShow();
    form->ui.NRecent->actions()[2]->trigger();
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(paths[8]));

    QFile::remove(paths[9]);
    prompter.Log.clear();
    form->OpenRecent(paths[9]);
    ASSERT_EQ(prompter.Kinds(), QStringList{"message"});
    EXPECT_EQ(prompter.Last().Text, U("项目文件“%1”已不存在，已从最近打开的文件中移除。").arg(paths[9]));
    EXPECT_FALSE(recent.Paths().contains(paths[9]));
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(paths[8]));
}

TEST_F(StartFilesTest, TheSettingsFileKeepsEveryOtherLineAsWritten)
{
    QDir().mkpath(QFileInfo(settings).absolutePath());
    const QByteArray cloud = "; my defaults\n[cloud]\naddress = iot.example.com\nport=1883\ndevice_key=a,b;c\n";
    WriteBytes(settings, cloud + "\n[recent]\nfiles=/old/one.cloud2\n\n[other]\nx=1\n");
    // The comma must not split this name into two entries when the list is read back.
    const QString path = MakeProject(QStringLiteral("逗号,与 &.cloud2"), 1);
    ASSERT_TRUE(form->OpenProject(path));
    const QByteArray written = Contents(settings);
    // The old recent section stood between the other two, so this prefix shows it was taken out
    // from there and the new one comes after [other].
    EXPECT_TRUE(written.startsWith(cloud + "\n[other]\nx=1\n")) << written.constData();
    EXPECT_EQ(recent.Paths(), QStringList({path, QStringLiteral("/old/one.cloud2")}));
    // Another write replaces the section; the rest stays.
    ASSERT_TRUE(recent.Remove(QStringLiteral("/old/one.cloud2")));
    EXPECT_TRUE(Contents(settings).startsWith(cloud + "\n[other]\nx=1\n"));
    EXPECT_EQ(recent.Paths(), QStringList{path});
    EXPECT_EQ(Contents(settings).count("[recent]"), 1);
}

TEST_F(StartFilesTest, DialogsStartInTheLastProjectsFolderBeforeTheProjectHasAFile)
{
    EXPECT_EQ(form->DialogFolder(), QDir::homePath()) << "nothing remembered yet";
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QString path = MakeProject(QStringLiteral("sub/last.cloud2"), 1);
    // Added to the list directly, not opened, so the project itself still has no file.
    recent.Add(path);
    EXPECT_EQ(form->DialogFolder(), PathOf("sub"));
    prompter.FileAnswers = {QString()};
    form->ui.NOpen->trigger();
    EXPECT_EQ(prompter.LastSetup.Directory, PathOf("sub"));
    // A folder that has gone is no start.
    QFile::remove(path);
    QDir(PathOf("sub")).removeRecursively();
    EXPECT_EQ(form->DialogFolder(), QDir::homePath());
}

} // namespace
