/*
 * Triggers the main window's file commands and checks what they ask, what they write and what
 * state they leave behind. A test queues its answers in prompter, then triggers a menu action or
 * sends a key or close event, and afterwards compares the logged prompts, the bytes on disk, the
 * project, the list and the caption. An answer is used up by the dialog it answers, and a file
 * dialog with none queued counts as cancelled, so answers must be queued before the command runs.
 * The prompt log grows until a test clears it, so a check of the exact sequence of prompts needs a
 * fresh or just cleared log.
 */
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "GbkLineEdit.h"
#include "MainWindowFixture.h"
#include "WorkbookStartFails.h"

namespace {

// Adds a scratch folder and byte-level file helpers to the main window fixture. GoogleTest builds
// a new fixture object for each test, so files written by one test are not there for the next.
class ProjectCommandsTest : public MainWindowTest {
protected:
    // Takes Latin-1 names, so a name with Chinese characters has to go through
    // dir.filePath(U(...)) instead.
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened gives an empty array, the same as an empty file. Where the
    // difference matters, the tests ask QFile::exists or compare with a size or text that is not
    // empty.
    static QByteArray Contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening with WriteOnly truncates, so an existing file is replaced whole. The bytes are
    // flushed when f goes out of scope at the end. A failed ASSERT_TRUE leaves this helper but not
    // the test that called it; the macro also needs a function returning void.
    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Removes the folder with its contents when the fixture is destroyed, so the tests need no
    // cleanup of their own.
    QTemporaryDir dir;
};

TEST_F(ProjectCommandsTest, NewKeepsTheTableAndSaveWritesWithoutAskingAgain)
{
    AddVariable(1, 5, "kept");
    // A value other than the default 1, so that the check after New shows the parameters were
    // reset while the table was kept.
    project->Params.PLCAddr = 7;
    prompter.FileAnswers = {PathOf("a.cloud2")};
    form->ui.NNew->trigger();
    EXPECT_EQ(prompter.LastSetup.Title, U("新建文件"));
    EXPECT_EQ(prompter.LastSetup.DefaultSuffix, "cloud2");
    EXPECT_TRUE(prompter.LastSetup.ConfirmOverwrite);
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(PathOf("a.cloud2")));
    EXPECT_EQ(project->VarCount, 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(project->Params.PLCAddr, 1);
    EXPECT_EQ(project->Params.UploadTime, 6);
    // New takes over the name without creating the file; the first save writes it.
    EXPECT_FALSE(QFile::exists(PathOf("a.cloud2")));

    prompter.Log.clear();
    form->ui.NSave->trigger();
    EXPECT_TRUE(prompter.Log.empty());
    // A project file is a 212-byte header followed by 128 bytes per variable, so one variable
    // gives 340 bytes.
    EXPECT_EQ(Contents(PathOf("a.cloud2")).size(), 212 + 128);
}

// A table just saved, then 新建 with a new name: unsaved until the first save, so
// closing asks rather than leaving the named file never written.
TEST_F(ProjectCommandsTest, NewWithANameIsUnsavedUntilTheFirstSave)
{
    AddVariable(1, 5, "kept");
    prompter.FileAnswers = {PathOf("old.cloud2")};
    form->ui.NSaveas->trigger();
    ASSERT_FALSE(form->isWindowModified());
    // The shortcuts below are sent as key presses, and they reach the menu actions only in a
    // window that is shown and active.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    prompter.FileAnswers = {PathOf("b.cloud2")};
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(PathOf("b.cloud2")));
    EXPECT_TRUE(form->isWindowModified());
    // Clearing the log ties the question checked below to the close event and not to the dialog of
    // New.
    prompter.Log.clear();
    prompter.SaveAnswers = {Prompter::SaveChoice::Cancel};
    // Sending the event directly runs the window's close handling without hiding the window, so it
    // can still be used after an accepted or refused close.
    QCloseEvent close;
    QCoreApplication::sendEvent(form.get(), &close);
    ASSERT_FALSE(prompter.Log.empty());
    EXPECT_EQ(prompter.Last().Kind, "ask");
    EXPECT_FALSE(close.isAccepted());

    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(PathOf("b.cloud2")));
    EXPECT_FALSE(form->isWindowModified());
}

// The page's values are stored between the workbook's start and its writing: a
// window that leaves the variable outside, or a box that is no number, leaves no
// file behind; a writer that cannot start is said before the page is looked at.
TEST_F(ProjectCommandsTest, ExportStoresThePageBeforeWritingAndARefusalWritesNothing)
{
    AddVariable(1, 5, "v");
    form->ui.PageControl1->setCurrentIndex(1);
    struct Case {
        const char* what;
        GbkLineEdit* box;
        const char* typed;
        const char* said;
    };
    // The variable sits at register 5. A window starting at 500 leaves it below the first address,
    // and an empty station box cannot be read as a number.
    const Case cases[] = {
        {"register window moved away", form->ui.EditPLCVar, "500", "变量地址超过范围，请修改！"},
        {"station box empty", form->ui.EditPLCAddr, "", "'' is not a valid integer value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = c.box->text();
        c.box->setText(QString::fromUtf8(c.typed));
        prompter.FileAnswers = {PathOf("cloud.xlsx")};
        form->ui.NExport->trigger();
        EXPECT_TRUE(prompter.Last().Text.contains(U(c.said))) << prompter.Last().Text.toStdString();
        EXPECT_FALSE(QFile::exists(PathOf("cloud.xlsx")));
        // Puts the valid text back, so that the next case is refused for its own bad box and not
        // for this one.
        c.box->setText(before);
    }

    {
        // Workbook start fails while this object lives. The enclosing block ends that before the
        // export further down, which has to succeed.
        const WorkbookStartFails fails;
        const uint16_t stored = project->Params.PLCVar;
        // One more than the stored value, so a page stored too early would show up as a changed
        // PLCVar.
        form->ui.EditPLCVar->setText(QString::number(stored + 1));
        prompter.FileAnswers = {PathOf("cloud.xlsx")};
        form->ui.NExport->trigger();
        EXPECT_EQ(prompter.Last().Text, U("启动 Excel 出错, 可能是没有安装Excel."));
        EXPECT_EQ(project->Params.PLCVar, stored);
    }
    form->ui.EditPLCVar->setText(QStringLiteral("0"));
    prompter.FileAnswers = {PathOf("cloud.xlsx")};
    form->ui.NExport->trigger();
    EXPECT_EQ(prompter.Last().Text, U("云文件导出成功！"));
    EXPECT_TRUE(QFile::exists(PathOf("cloud.xlsx")));
}

// The first attempt has no queued answer and so counts as cancelled: the project must stay without
// a path. The second gets a name, and the empty table is written as the bare 212-byte header.
TEST_F(ProjectCommandsTest, SaveOfAnUntitledProjectAsksForAName)
{
    form->ui.N3->trigger();  // cancelled
    EXPECT_EQ(prompter.Kinds(), QStringList({"save"}));
    EXPECT_EQ(prompter.LastSetup.Title, U("保存文件为"));
    EXPECT_TRUE(project->ProjectPath.empty());
    EXPECT_EQ(Caption(), TFormMain::DefaultCaption());

    prompter.FileAnswers = {PathOf("b.cloud2")};
    form->ui.NSave->trigger();
    EXPECT_EQ(Contents(PathOf("b.cloud2")).size(), 212);
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(PathOf("b.cloud2")));
}

// Register 500 lies outside the window, so the table cannot be saved. Save reports that without
// opening a dialog, while Save As opens its name dialog first; in both cases the project keeps no
// path and the caption stays the default.
TEST_F(ProjectCommandsTest, RefusalStopsSaveBeforeAndSaveAsAfterItsDialog)
{
    AddVariable(1, 500, "far");
    form->ui.NSave->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"error"}));

    prompter.Log.clear();
    prompter.FileAnswers = {PathOf("c.cloud2")};
    form->ui.NSaveas->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"save", "error"}));
    EXPECT_EQ(prompter.LastSetup.Title, U("另存文件为"));
    EXPECT_FALSE(QFile::exists(PathOf("c.cloud2")));
    EXPECT_TRUE(project->ProjectPath.empty());
    EXPECT_EQ(Caption(), TFormMain::DefaultCaption());
}

TEST_F(ProjectCommandsTest, OpenListsTheFileWithItsOwnRowTexts)
{
    // Write a project through the model, then open it in a fresh window state.
    Project source;
    VarRecord& coil = source.VarTable[0];
    coil.SetDataType(0);
    coil.SetAddr(20000);
    coil.SetText(VarRecord::VarNameField, Gbk("c"));
    VarRecord& reg = source.VarTable[1];
    reg.SetDataType(1);
    reg.SetAddr(40001);
    reg.SetText(VarRecord::VarNameField, Gbk("r"));
    source.VarCount = 2;
    // The starts lie just below the addresses used: 40001 is 1 past 40000, and 20000 is 10 past
    // 19990. The save at the end of the test therefore has no address to refuse.
    source.Params.PLCVar = 40000;
    source.Params.PLCBVar = 19990;
    SetParamText(source.Params.DeviceID, "dev-9");
    source.Params.UploadTime = 60;
    source.ProjectPath = PathOf("d.cloud2").toStdString();
    ASSERT_TRUE(WriteProjectFile(source).Ok());

    // An unsaved variable makes Open ask about the changes before it shows its file dialog; the
    // expected order of prompts below depends on it.
    AddVariable(1, 0, "old");
    prompter.SaveAnswers = {Prompter::SaveChoice::Discard};
    prompter.FileAnswers = {PathOf("d.cloud2")};
    form->ui.NOpen->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"ask", "open"}));
    EXPECT_EQ(prompter.LastSetup.Title, U("打开文件"));
    ASSERT_EQ(Rows(), 2);
    // The coil stored as 20000 is listed as 3616, which is 20000 - 16384, while the register 40001
    // is listed unchanged.
    EXPECT_EQ(Cell(0, 0), "0X(M)3616");
    EXPECT_EQ(Cell(0, 1), U("线圈"));
    EXPECT_EQ(Cell(1, 0), "4X(D)40001");
    EXPECT_EQ(Cell(1, 1), U("无符号16位整数"));
    EXPECT_EQ(Cell(1, 11), "NULL");
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(PathOf("d.cloud2")));
    // The tab shows the file's parameters, so saving right away writes them back.
    EXPECT_EQ(form->ui.EditDeviceID->text(), "dev-9");
    EXPECT_EQ(form->ui.EditPLCVar->text(), "40000");
    // Has to be read before the save, which overwrites the same file.
    const QByteArray before = Contents(PathOf("d.cloud2"));
    form->ui.NSave->trigger();
    const QByteArray after = Contents(PathOf("d.cloud2"));
    EXPECT_EQ(after.mid(2), before.mid(2));  // only UartCode is renewed by the commit
}

TEST_F(ProjectCommandsTest, DamagedFilesLeaveTheProjectUntouched)
{
    AddVariable(1, 3, "mine");
    // Adding the variable left an unsaved step. Without this, Open would first ask about it and
    // the exact list of prompts in the loop would not match.
    form->UndoStack->setClean();
    // A header of zeros is a complete file with no variables. The damaged files are made from it,
    // so each differs in one respect.
    const QByteArray valid = QByteArray(212, '\0');
    QByteArray tooMany = valid;
    // The variable count stands at bytes 210 and 211, low byte first. 1001 is 0x03E9, so 0xE9 goes
    // to 210 and 0x03 to 211, one more than the 1000 variables a table holds.
    tooMany[210] = char(1001 & 0xFF);
    tooMany[211] = char(1001 >> 8);
    QByteArray shortRecord = valid;
    // Announces one variable but supplies 127 of its 128 bytes.
    shortRecord[210] = 1;
    shortRecord.append(QByteArray(127, 'x'));
    WriteBytes(PathOf("short"), valid.left(100));
    WriteBytes(PathOf("many"), tooMany);
    WriteBytes(PathOf("record"), shortRecord);
    // Besides the three damaged files this tries a path that does not exist and a folder. The
    // rounds share one window, so each also relies on the one before having left the project clean
    // and unchanged.
    for (const QString& bad : {PathOf("short"), PathOf("many"), PathOf("record"), PathOf("missing"), dir.path()}) {
        prompter.Log.clear();
        prompter.FileAnswers = {bad};
        form->ui.NOpen->trigger();
        ASSERT_EQ(prompter.Kinds(), QStringList({"open", "message"})) << bad.toStdString();
        EXPECT_TRUE(prompter.Last().Text.contains(QDir::toNativeSeparators(bad)));
        EXPECT_EQ(project->VarCount, 1);
        EXPECT_EQ(Rows(), 1);
        EXPECT_EQ(Cell(0, 3), "mine");
        EXPECT_TRUE(project->ProjectPath.empty());
        EXPECT_EQ(Caption(), TFormMain::DefaultCaption());
    }
}

TEST_F(ProjectCommandsTest, OpenTellsHowManyTrailingBytesItIgnored)
{
    QByteArray file(212, '\0');
    // A count of 1 accounts for 212 + 128 = 340 bytes; the five bytes of "tail!" are left over and
    // must be the number in the message.
    file[210] = 1;
    file.append(QByteArray(128, '\0'));
    file.append("tail!");
    WriteBytes(PathOf("long.cloud2"), file);
    prompter.FileAnswers = {PathOf("long.cloud2")};
    form->ui.NOpen->trigger();
    ASSERT_EQ(prompter.Kinds(), QStringList({"open", "message"}));
    EXPECT_TRUE(prompter.Last().Text.contains(U("还有 5 字节，已忽略"))) << prompter.Last().Text.toStdString();
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(PathOf("long.cloud2")));
    // Ignoring the tail is not a change to the project, and opening does not rewrite the file: the
    // last check still finds the five extra bytes on disk.
    EXPECT_TRUE(form->UndoStack->isClean());
    EXPECT_FALSE(ParamsModified(*project));
    EXPECT_EQ(Contents(PathOf("long.cloud2")), file);
}

TEST_F(ProjectCommandsTest, UnsavedChangesAreNotLostWithoutAQuestion)
{
    // With nothing changed the close is accepted and no question is logged.
    QCloseEvent unchanged;
    QCoreApplication::sendEvent(form.get(), &unchanged);
    EXPECT_TRUE(unchanged.isAccepted());
    EXPECT_TRUE(prompter.Log.empty());

    AddVariable(1, 0, "new");
    prompter.SaveAnswers = {Prompter::SaveChoice::Cancel};
    QCloseEvent cancelled;
    QCoreApplication::sendEvent(form.get(), &cancelled);
    EXPECT_FALSE(cancelled.isAccepted());

    // Save chosen but the name dialog cancelled: nothing was written, so stay open.
    prompter.SaveAnswers = {Prompter::SaveChoice::Save};
    // The queue of file answers is empty here, so the save started by the close ends at the name
    // dialog.
    QCloseEvent notSaved;
    QCoreApplication::sendEvent(form.get(), &notSaved);
    EXPECT_FALSE(notSaved.isAccepted());

    prompter.SaveAnswers = {Prompter::SaveChoice::Save};
    prompter.FileAnswers = {PathOf("e.cloud2")};
    QCloseEvent saved;
    QCoreApplication::sendEvent(form.get(), &saved);
    EXPECT_TRUE(saved.isAccepted());
    EXPECT_EQ(Contents(PathOf("e.cloud2")).size(), 212 + 128);
}

TEST_F(ProjectCommandsTest, UncommittedTabEditsCountAsChanges)
{
    form->ui.PageControl1->setCurrentIndex(1);
    MarkSaved(*project);  // what the tab shows is what the project holds, as after a save
    form->ui.PageControl1->setCurrentIndex(0);
    // Marked a second time after the page was left, so that anything a page switch stores in the
    // project counts as saved. The first close then tests untouched boxes alone.
    MarkSaved(*project);
    form->ui.PageControl1->setCurrentIndex(1);
    prompter.Log.clear();
    QCloseEvent untouched;
    QCoreApplication::sendEvent(form.get(), &untouched);
    EXPECT_TRUE(untouched.isAccepted());

    // The text is in the box only, since the page has not been left or saved. The question must
    // therefore come from comparing the box with the project.
    form->ui.EditDeviceID->setText("typed");
    prompter.SaveAnswers = {Prompter::SaveChoice::Discard};
    QCloseEvent typed;
    QCoreApplication::sendEvent(form.get(), &typed);
    EXPECT_EQ(prompter.Kinds(), QStringList({"ask"}));
    EXPECT_TRUE(typed.isAccepted());
}

// Before any project, the first Save As starts in the user's folder: Documents on
// Windows (not the program's own folder, where a missing start folder would
// leave it), the home folder elsewhere, unless the usual project folder is there.
// The saved project's caption is its path as the system writes it.
TEST_F(ProjectCommandsTest, FirstSaveAsStartsInTheUsersFolderAndTheCaptionShowsTheSystemsPath)
{
#ifdef Q_OS_WIN
    const QString usual = QStringLiteral("C:\\ctlbench2\\project");
    const QString users = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
    const QString usual = QDir::home().filePath(QStringLiteral("ctlbench2/project"));
    const QString users = QDir::homePath();
#endif
    // Where that folder exists the dialog would start there, and the check for the user's folder
    // would fail for a reason unrelated to the code.
    if (QFileInfo(usual).isDir())
        GTEST_SKIP() << "the usual project folder is there: " << usual.toStdString();
    prompter.FileAnswers = {QString()};
    form->ui.NSaveas->trigger();
    EXPECT_EQ(prompter.LastSetup.Directory, users);
    EXPECT_TRUE(QFileInfo(users).isDir());
    EXPECT_NE(QDir(users), QDir(QCoreApplication::applicationDirPath()));

    prompter.FileAnswers = {PathOf("first.cloud2")};
    form->ui.NSaveas->trigger();
    // Converted back to forward slashes so that one comparison serves all systems; the Windows
    // branch below then checks the separators themselves.
    EXPECT_EQ(QDir::fromNativeSeparators(Caption()), PathOf("first.cloud2"));
#ifdef Q_OS_WIN
    EXPECT_FALSE(Caption().contains(QLatin1Char('/'))) << Caption().toStdString();
#endif
}

TEST_F(ProjectCommandsTest, FailedSaveSaysSoAndKeepsThePreviousFile)
{
    WriteBytes(PathOf("file"), "not a folder");
    // The parent of the chosen name is a regular file, so the project file cannot be created. The
    // refusal must leave that file's content alone.
    prompter.FileAnswers = {PathOf("file") + "/x.cloud2"};
    form->ui.NSave->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"save", "message"}));
    EXPECT_TRUE(prompter.Last().Text.contains(U("失败")));
    EXPECT_TRUE(project->ProjectPath.empty());  // the name did not stick
    EXPECT_EQ(Contents(PathOf("file")), "not a folder");
}

TEST_F(ProjectCommandsTest, DialogsStartBesideTheProjectAndTheExportAsksBeforeOverwriting)
{
    AddVariable(1, 5, "T");
    prompter.FileAnswers = {PathOf("line.cloud2")};
    form->ui.NSaveas->trigger();
    ASSERT_EQ(Contents(PathOf("line.cloud2")).size(), 212 + 128);
    // Kept as the reference for the last loop, where an export aimed at this file must leave it
    // byte for byte the same.
    const QByteArray projectBytes = Contents(PathOf("line.cloud2"));

    form->ui.NSaveas->trigger();  // cancelled
    EXPECT_EQ(prompter.LastSetup.Directory, dir.path());
    form->ui.NOpen->trigger();  // cancelled
    EXPECT_EQ(prompter.LastSetup.Directory, dir.path());

    // A new name: written without a question.
    prompter.Log.clear();
    prompter.FileAnswers = {PathOf("line.xlsx")};
    form->ui.NExport->trigger();
    // For an export the setup's Directory holds a full path, the project's name with the suffix
    // .xlsx, and not just the folder as for Save As and Open above.
    EXPECT_EQ(prompter.LastSetup.Directory, PathOf("line.xlsx"));
    EXPECT_EQ(prompter.Kinds(), QStringList({"save", "message"}));
    EXPECT_EQ(prompter.Last().Text, U("云文件导出成功！"));
    // An .xlsx workbook is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(Contents(PathOf("line.xlsx")).startsWith("PK"));

    // An existing file: asked first, kept on no, replaced on yes.
    WriteBytes(PathOf("line.xlsx"), "older");
    struct Case {
        bool yes;
        bool replaced;
    };
    // The refusal has to come first: it leaves "older" in the file, which the second round needs
    // to show that a yes replaces it.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        prompter.Log.clear();
        prompter.FileAnswers = {PathOf("line.xlsx")};
        prompter.ConfirmAnswers = {c.yes};
        form->ui.NExport->trigger();
        // Two entries are the least, the name dialog and the question; a yes adds the result
        // message. The assertion also guards the access to Log[1] below.
        ASSERT_GE(prompter.Log.size(), 2u);
        EXPECT_EQ(prompter.Log[1].Kind, "confirm");
        EXPECT_EQ(prompter.Log[1].Text, U("文件已存在，是否覆盖？"));
        EXPECT_EQ(Contents(PathOf("line.xlsx")) != "older", c.replaced) << c.yes;
    }

    // Never onto the open project file, by its own name or another.
    ASSERT_TRUE(QFile::link(PathOf("line.cloud2"), PathOf("link.xlsx")));
    for (const char* name : {"line.cloud2", "link.xlsx"}) {
        prompter.Log.clear();
        prompter.FileAnswers = {PathOf(name)};
        // A yes is queued although no question is expected. The prompts hold no "confirm", so the
        // refusal comes before the overwrite question and a yes cannot get past it.
        prompter.ConfirmAnswers = {true};
        form->ui.NExport->trigger();
        EXPECT_EQ(prompter.Kinds(), QStringList({"save", "message"})) << name;
        EXPECT_NE(prompter.Last().Text, U("云文件导出成功！")) << name;
        EXPECT_EQ(Contents(PathOf("line.cloud2")), projectBytes) << name;
    }
}

} // namespace

namespace {

// Both exports of the window keep the core's rule: never onto the open project,
// by its own name or a link to it. Each proposes a name of its own beside it.
TEST_F(ProjectCommandsTest, EveryExportRefusesTheOpenProjectAndProposesItsOwnName)
{
    AddVariable(1, 5, "T");
    prompter.FileAnswers = {PathOf("line.cloud2")};
    form->ui.NSaveas->trigger();
    const QByteArray projectBytes = Contents(PathOf("line.cloud2"));
    ASSERT_EQ(projectBytes.size(), 212 + 128);
    ASSERT_TRUE(QFile::link(PathOf("line.cloud2"), PathOf("link.xlsx")));
    // The two actions differ in the name they propose: the project's base name alone for the cloud
    // file, and with a suffix before the extension for the variable table.
    struct Case {
        const char* label;
        QAction* action;
        QString proposed;
    } cases[] = {
        {"cloud file", form->ui.NExport, PathOf("line.xlsx")},
        {"variable table", form->ui.NExportTable, dir.filePath(U("line-变量表.xlsx"))},
    };
    for (const Case& c : cases) {
        for (const char* name : {"line.cloud2", "link.xlsx"}) {
            prompter.Log.clear();
            prompter.FileAnswers = {PathOf(name)};
            prompter.ConfirmAnswers = {true};
            c.action->trigger();
            // The proposal comes from the project's path, so it stays the same whichever name the
            // dialog is then answered with.
            EXPECT_EQ(prompter.LastSetup.Directory, c.proposed) << c.label;
            EXPECT_EQ(prompter.Kinds(), QStringList({"save", "message"})) << c.label << " " << name;
            // The message names the path as it was chosen, so for the link it shows the link and
            // not the project file behind it.
            EXPECT_EQ(prompter.Last().Text, U("不能导出到项目文件本身：") + PathOf(name)) << c.label << " " << name;
            EXPECT_EQ(Contents(PathOf("line.cloud2")), projectBytes) << c.label << " " << name;
        }
    }
}

TEST_F(ProjectCommandsTest, ImportOfAFileMadeToCostSaysSoShortly)
{
    // A 1 MB cell in a refused row: one short line naming it, not the cell.
    const QByteArray head = U("变量地址,本地数据类型,变量名称\n4X(D)1,无符号16位,").toUtf8();
    WriteBytes(PathOf("big.csv"), head + QByteArray(1 << 20, 'x') + "\n");
    prompter.FileAnswers = {PathOf("big.csv")};
    form->ui.NImportTable->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"open", "report"}));
    // The report quotes the first 40 characters of the cell and then an ellipsis, followed by its
    // full size. There is no import question before it because the table is empty.
    EXPECT_EQ(prompter.Last().Caption, U("第 2 行，变量名称：“%1…”共 1048576 字节，过长\n").arg(QString(40, u'x')));
    EXPECT_EQ(Rows(), 0);

    // A cell beyond what the CSV reader holds: refused as it is read.
    WriteBytes(PathOf("huge.csv"), head + QByteArray(10 << 20, 'x') + "\n");
    prompter.Log.clear();
    prompter.FileAnswers = {PathOf("huge.csv")};
    form->ui.NImportTable->trigger();
    // 10 << 20 is 10485760 bytes, over the reader's limit of 4 MB. The reading itself fails here,
    // which gives a plain message instead of the report on refused rows.
    EXPECT_EQ(prompter.Kinds(), QStringList({"open", "message"}));
    EXPECT_TRUE(prompter.Last().Text.endsWith(U("第 2 行有超过 4 MB 的单元格"))) << prompter.Last().Text.toStdString();

    // More rows than a table holds: the reading stops and says where.
    QByteArray rows = U("变量地址,本地数据类型,变量名称\n").toUtf8();
    for (int i = 0; i < 1500; ++i)
        rows += "4X(D)1," + U("无符号16位").toUtf8() + ",n" + QByteArray::number(i) + "\n";
    WriteBytes(PathOf("many.csv"), rows);
    prompter.Log.clear();
    prompter.FileAnswers = {PathOf("many.csv")};
    form->ui.NImportTable->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"open", "message"}));
    EXPECT_TRUE(prompter.Last().Text.endsWith(U("第 1002 行：表中的变量行超过 1000 个"))) << prompter.Last().Text.toStdString();
    EXPECT_EQ(Rows(), 0);
}

TEST_F(ProjectCommandsTest, VariableTableExportAndImportFromTheFileMenu)
{
    // Set directly, without a save, because the test needs the path only for the name the export
    // proposes: p.cloud2 gives p-变量表.xlsx.
    project->ProjectPath = QFile::encodeName(PathOf("p.cloud2")).toStdString();
    AddVariable(1, 5, "a");
    AddVariable(0, 6, "b");
    prompter.FileAnswers = {PathOf("t.csv")};
    form->ui.NExportTable->trigger();
    EXPECT_EQ(prompter.LastSetup.Directory, dir.filePath(U("p-变量表.xlsx")));
    EXPECT_EQ(prompter.Last().Text, U("已导出 2 个变量到“%1”。").arg(QDir::toNativeSeparators(PathOf("t.csv"))));

    // Into a table that has rows: the question first; the same names appended are refused whole.
    prompter.Log.clear();
    prompter.FileAnswers = {PathOf("t.csv")};
    prompter.ImportAnswers = {Prompter::ImportChoice::Append};
    form->ui.NImportTable->trigger();
    // The table now has rows, so the import asks whether to append or replace before it checks the
    // file against them.
    EXPECT_EQ(prompter.Kinds(), QStringList({"open", "import", "report"}));
    EXPECT_TRUE(prompter.Last().Caption.startsWith(U("第 2 行，变量名称：“a”已经存在\n"))) << prompter.Last().Caption.toStdString();
    EXPECT_EQ(Rows(), 2);

    prompter.Log.clear();
    prompter.FileAnswers = {PathOf("t.csv")};  // cancelled at the question
    form->ui.NImportTable->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"open", "import"}));

    // Replaced: the list shows the file's rows and the project counts as changed.
    form->UndoStack->setClean();
    // The name column stands first here, unlike in the exported table. The cells checked below
    // show that columns are matched by their header texts and not by position.
    WriteBytes(PathOf("n.csv"), U("变量名称,变量地址,本地数据类型\n新一,4X(D)7,有符号16位\n新二,0X(M)8,位变量\n").toUtf8());
    prompter.FileAnswers = {PathOf("n.csv")};
    prompter.ImportAnswers = {Prompter::ImportChoice::Replace};
    form->ui.NImportTable->trigger();
    EXPECT_EQ(prompter.Last().Text, U("已导入 2 个变量。"));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 3), U("新一"));
    EXPECT_EQ(Cell(1, 0), U("0X(M)8"));
    EXPECT_FALSE(form->UndoStack->isClean());

    // Appended; each import is one step that undo takes back.
    prompter.FileAnswers = {PathOf("t.csv")};
    // The same file that was refused earlier now fits, because the replacement removed a and b
    // from the table. Two rows are added to two.
    prompter.ImportAnswers = {Prompter::ImportChoice::Append};
    form->ui.NImportTable->trigger();
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(project->VarCount, 4);
    form->UndoStack->undo();
    EXPECT_EQ(Rows(), 2);
    form->UndoStack->undo();
    EXPECT_EQ(project->VarCount, 2);
    EXPECT_EQ(Cell(0, 3), "a");
    // The stack was marked clean just before the replacing import, so undoing the append and then
    // the replacement returns exactly to that mark, with a and b back in the table.
    EXPECT_TRUE(form->UndoStack->isClean());
}

} // namespace
