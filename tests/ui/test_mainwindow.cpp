#include <QComboBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeySequence>
#include <functional>
#include <QMenuBar>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "AppSetup.h"
#include "PortComboBox.h"
#include "TFormVar.h"

#include "MainWindowFixture.h"
#include "UploadSpinBox.h"

namespace {

TEST_F(MainWindowTest, StartsWithItsDesignState)
{
    EXPECT_EQ(Caption(), U("QLM K70-4GX&Y云网关&QLM PX&PY&PZ系列云PLC 配置"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(721, 585));
    EXPECT_EQ(form->ui.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->ui.PageControl1->tabText(0), U("变量管理"));
    EXPECT_EQ(form->ui.PageControl1->tabText(1), U("通讯设置及下载"));
    EXPECT_EQ(form->ListModel->columnCount(), 16);
    EXPECT_EQ(form->ListModel->headerData(15, Qt::Horizontal, Qt::DisplayRole).toString(), U("输出数据类型"));
    // The boxes show the project from the start.
    EXPECT_EQ(form->ui.EditPLCAddr->text(), "1");
    EXPECT_EQ(form->ui.EditPort->text(), "");
    EXPECT_EQ(form->ui.EditDeviceID->text(), "");
    EXPECT_EQ(form->ui.EditPsw->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->ui.RzSpinEdit1->value(), 6);
    EXPECT_FALSE(form->ui.ComboBoxBaud->isEnabled());
    EXPECT_EQ(form->ui.ComboBoxBits->currentText(), "8");
    EXPECT_EQ(form->ui.ButtonOpen->text(), U("打开串口"));
    EXPECT_TRUE(form->ui.ProgressBar1->isHidden());

    QStringList menu;
    for (QAction* a : form->menuBar()->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({U("文件(&F)"), U("编辑(&E)"), U("工具(&T)"), U("新建"), U("保存"),
                                 U("导出云平台变量文件(excel)"), U("关于(&A)")}));
    QStringList file;
    for (QAction* a : form->ui.N1->actions())
        file << a->text();
    // A separator is an action with empty text, so each "" stands for a dividing line and its
    // place is checked with the rest.
    EXPECT_EQ(file, QStringList({U("新建(&N)…"), U("打开(&O)…"), U("保存(&S)"), U("另存为(&A)…"), U("导出云文件(&X)…"), "",
                                 U("导入变量表(&I)…"), U("导出变量表(&T)…"), "", U("最近打开的文件(&R)"), "",
                                 U("退出(&Q)")}));
}

// The keys of the menu 文件 work wherever the focus is in the window: in the
// list, in the filter box (where it lands after Open and an import) and in the
// boxes of the communication tab.
TEST_F(MainWindowTest, FileMenuKeysWorkWhereverTheFocusIs)
{
    // Shortcuts of a window fire when it is the active one, so both waits must succeed before any
    // key is sent.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Key {
        const char* keys;
        QAction* action;
    };
    const Key keys[] = {
        {"Ctrl+N", form->ui.NNew}, {"Ctrl+O", form->ui.NOpen}, {"Ctrl+S", form->ui.NSave},
        {"Ctrl+Shift+S", form->ui.NSaveas}, {"Ctrl+E", form->ui.NExport}, {"Ctrl+Q", form->ui.NExit},
    };
    // Returns a closure that is run later, once per key. The page is switched first because a
    // widget on a hidden page does not take the focus.
    const auto focusOn = [this](int page, QWidget* widget) {
        return [this, page, widget] {
            form->ui.PageControl1->setCurrentIndex(page);
            widget->setFocus();
        };
    };
    // The page must exist before the table below is built: focusOn copies the widget pointers at
    // that moment, and they are null as long as the page has not been made.
    form->EnsureCommunicationPage();
    const std::pair<const char*, std::function<void()>> places[] = {
        {"list", focusOn(0, form->ui.ListView1)},
        {"filter box", focusOn(0, form->ui.EditFilter)},
        {"station box", focusOn(1, form->ui.EditPLCAddr)},
        {"address box", focusOn(1, form->ui.EditAddr)},
        {"upload time", focusOn(1, form->ui.RzSpinEdit1)},
    };
    // Every place is tried with every key, 5 times 6 combinations. Ctrl+Q is the last key, so each
    // place after the first begins with a closed window that has to be shown and activated again.
    for (const auto& [place, focus] : places) {
        for (const Key& k : keys) {
            if (!form->isVisible()) {  // closed by 退出
                form->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
                form->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            }
            focus();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << place;
            int triggered = 0;
            const auto c = QObject::connect(k.action, &QAction::triggered, form.get(), [&] { ++triggered; });
            const QKeySequence sequence(QString::fromLatin1(k.keys));
            // The first chord is split into its key and its modifiers because keyClick takes them
            // apart; "Ctrl+Shift+S" becomes Key_S with Ctrl and Shift.
            QTest::keyClick(focused, Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
            // The lambda refers to the counter of this round. Left connected, it would run again
            // for the same action at the next place and write to a variable that is gone.
            QObject::disconnect(c);
            EXPECT_EQ(triggered, 1) << k.keys << " in the " << place;
        }
    }
}

// The list's header measures one caption for its height; Qt's own measures all.
TEST_F(MainWindowTest, ListHeaderIsAsTallAsQtsOwn)
{
    QHeaderView* header = form->ui.ListView1->horizontalHeader();
    // A plain Qt header on the same model gives the reference height, so the test holds with
    // whatever font and style it runs under.
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(form->ui.ListView1->model());
    EXPECT_EQ(header->sizeHint().height(), plain.sizeHint().height());
    EXPECT_EQ(header->height(), plain.sizeHint().height());
    EXPECT_TRUE(header->sectionsClickable());
    header->hideSection(0);  // the first shown caption stands for them all
    EXPECT_EQ(header->sizeHint().height(), plain.sizeHint().height());
    header->showSection(0);
}

TEST_F(MainWindowTest, NewVariableAppendsItsRow)
{
    AddVariable(0, 0, "D");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(project->VarCount, 1);
    // One entry per column, in the model's order. The name "D" is expected twice, in columns 3 and
    // 4.
    const QStringList expected{"0X(M)0", U("位变量"), "0", "D", "D", "", U("只读"), U("不启用"), U("不存储"), "",
                               U("不启用"), "NULL", "NULL", "NULL", "NULL", "NULL"};
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(Cell(0, c), expected[c]) << c;

    // False from OnShow means the dialog was cancelled; the row and the count must both stay as
    // they were.
    formNew.OnShow = [](VarRecord&, int) { return false; };  // cancelled
    form->ui.ButtonNew->click();
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(project->VarCount, 1);
}

// The real dialogs: a new variable is stored over the spare slot after the last
// record, so what a deleted record left there behind each text's end goes into
// the file; DialogAccepted and SelectedIndex say what the last dialog was given
// and gave.
TEST_F(MainWindowTest, EditorsResultsReachTheTableAndTheSharedFields)
{
    AddVariable(1, 0, "a");
    AddVariable(1, 1, "bcdefghi");
    SelectRow(1);
    form->ui.ButtonDel->click();
    ASSERT_EQ(project->VarCount, 1);
    TFormVar formNewReal(*project, prompter, TFormVar::Mode::New, form.get());
    TFormVar formModifyReal(*project, prompter, TFormVar::Mode::Modify, form.get());
    form->SetEditors(formNewReal, formModifyReal);
    // Must be called before the click that opens the dialog: the click does not return until the
    // dialog is closed, so the timer fires inside the dialog's own event loop, replaces the name
    // and presses a button.
    const auto answer = [](TFormVar& dialog, const char* name, bool ok) {
        QTimer::singleShot(0, &dialog, [&dialog, name, ok] {
            dialog.EditVarName->selectAll();
            dialog.EditVarName->insert(QString::fromLatin1(name));
            QTest::mouseClick(ok ? dialog.ButtonOk : dialog.ButtonCancel, Qt::LeftButton);
        });
    };

    // The deleted "bcdefghi" still lies in the spare slot. Writing "x" and its NUL covers "bc",
    // which leaves these six bytes behind the new text.
    const std::string behindNul = "defghi";
    answer(formNewReal, "x", true);
    form->ui.ButtonNew->click();
    ASSERT_EQ(project->VarCount, 2);
    EXPECT_EQ(project->DialogAccepted, 1);
    const std::string image = ProjectImage(*project);
    // The last record ends the image, so its start is the image's size less one record. Eight
    // bytes are compared: 'x', NUL and "defghi". The explicit length 2 keeps the NUL in the
    // expected string, which would otherwise end at it.
    EXPECT_EQ(image.substr(image.size() - VarRecord::Size + VarRecord::VarNameField.Offset, 8),
              std::string("x\0", 2) + behindNul);
    EXPECT_EQ(Cell(1, 3), "x");

    answer(formNewReal, "y", false);
    form->ui.ButtonNew->click();
    EXPECT_EQ(project->DialogAccepted, 0);
    EXPECT_EQ(project->VarCount, 2);

    // An edit goes through the history: undone, the record is back byte for byte.
    const VarRecord before = project->VarTable[0];
    SelectRow(0);
    answer(formModifyReal, "z", true);
    form->ui.ButtonModify->click();
    EXPECT_EQ(project->SelectedIndex, 0);
    EXPECT_EQ(project->DialogAccepted, 1);
    EXPECT_EQ(project->VarTable[0].VarName().Bytes(), "z");
    // The whole record is compared with the copy taken before the edit, so bytes behind a text's
    // end count as well as the visible name.
    form->UndoStack->undo();
    EXPECT_EQ(project->VarTable[0], before);
    EXPECT_EQ(Cell(0, 3), "a");

    answer(formModifyReal, "w", false);
    SelectRow(1);
    form->ui.ButtonModify->click();
    // The index changes although this dialog is cancelled: it tells which row was handed over,
    // while DialogAccepted tells how the dialog ended.
    EXPECT_EQ(project->SelectedIndex, 1);
    EXPECT_EQ(project->DialogAccepted, 0);
    EXPECT_EQ(project->VarTable[1].VarName().Bytes(), "x");
}

TEST_F(MainWindowTest, FullTableRefusesBeforeAndAfterTheDialog)
{
    // Sets the count directly instead of adding 999 variables; the next one is the thousandth and
    // fills the table.
    project->VarCount = 999;
    AddVariable(1, 5, "last");
    EXPECT_EQ(formNew.Showings, 1);
    EXPECT_EQ(project->VarCount, 1000);
    form->ui.ButtonNew->click();
    // Still one showing: with a full table the refusal comes before the dialog is opened, so
    // nobody fills in a record that cannot be stored.
    EXPECT_EQ(formNew.Showings, 1);
    EXPECT_EQ(prompter.Last().Kind, "message");
    EXPECT_EQ(prompter.Last().Text, U("数据变量个数已达到最大！"));

    // Filled while the dialog was open: the accepted record is not appended.
    project->VarCount = 999;
    // Here the table has room when the button is clicked and none when the dialog is accepted, so
    // the limit has to be tested again after the dialog returns.
    formNew.OnShow = [this](VarRecord&, int) {
        project->VarCount = 1000;
        return true;
    };
    // The count was set without adding rows, so the list and VarCount differ here. The row count
    // is therefore compared with itself, not with VarCount.
    const int rows = Rows();
    form->ui.ButtonNew->click();
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(project->VarCount, 1000);
    EXPECT_EQ(prompter.Last().Text, U("数据变量个数已达到最大！"));
}

TEST_F(MainWindowTest, EditReplacesTheSelectedRowInPlace)
{
    for (int i = 0; i < 10; ++i)
        AddVariable(1, static_cast<uint16_t>(i), "v" + std::to_string(i));
    form->ui.ListView1->clearSelection();
    form->ui.ButtonModify->click();  // nothing selected: nothing happens
    EXPECT_EQ(formModify.Showings, 0);

    SelectRow(3);
    formModify.OnShow = [this](VarRecord& r, int row) {
        EXPECT_EQ(row, 3);
        EXPECT_EQ(project->SelectedIndex, 3);
        EXPECT_EQ(r.VarName().Bytes(), "v3");
        r.SetText(VarRecord::VarNameField, Gbk("renamed"));
        return true;
    };
    form->ui.ButtonModify->click();
    EXPECT_EQ(Rows(), 10);
    EXPECT_EQ(Cell(3, 3), "renamed");
    EXPECT_EQ(Cell(2, 3), "v2");
    EXPECT_EQ(Cell(4, 3), "v4");

    // The record is changed first and the dialog cancelled afterwards, so the test fails if the
    // edit reaches the list before it is accepted.
    formModify.OnShow = [](VarRecord& r, int) {
        r.SetText(VarRecord::VarNameField, Gbk("cancelled"));
        return false;
    };
    form->ui.ButtonModify->click();
    EXPECT_EQ(Cell(3, 3), "renamed");  // not accepted: the row stays
}

TEST_F(MainWindowTest, DoubleClickEditsTheRow)
{
    AddVariable(1, 0, "a");
    SelectRow(0);
    emit form->ui.ListView1->doubleClicked(form->ListModel->index(0, 2));
    EXPECT_EQ(formModify.Showings, 1);
}

TEST_F(MainWindowTest, DeleteKeepsListAndTableAlike)
{
    // All three share type and address, so it is by their names that the rows are told apart after
    // the deletion.
    for (const char* name : {"a", "b", "c"})
        AddVariable(1, 0, name);
    form->ui.ListView1->clearSelection();
    form->ui.ButtonDel->click();  // no selection
    EXPECT_EQ(Rows(), 3);
    SelectRow(0);
    form->ui.ButtonDel->click();
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(project->VarCount, 2);
    EXPECT_EQ(Cell(0, 3), "b");
    EXPECT_EQ(Cell(1, 3), "c");
    EXPECT_EQ(project->VarTable[0].VarName().Bytes(), "b");
    // An empty log means that deleting asks for no confirmation and reports nothing.
    EXPECT_TRUE(prompter.Log.empty());
}

// The program makes the communication page at its first showing. Until then the
// page's values are the project's: saving writes what a window with the page made
// at start writes, and needs no page; entered, the page shows the project and its
// controls work.
TEST_F(MainWindowTest, CommunicationPageMadeAtItsFirstShowing)
{
    project->Params.PLCAddr = 7;
    project->Params.PLCVar = 100;
    project->Params.UploadTime = 5;  // below the spin box's range
    SetParamText(project->Params.DeviceID, "\xC9\xE8\xB1\xB8");  // 设备
    MarkSaved(*project);
    using Page = TFormMain::CommunicationPage;
    TFormMain lazy(*project, prompter, *transport, waiter, nullptr, Page::OnFirstShowing);
    TFormMain eager(*project, prompter, *transport, waiter, nullptr, Page::AtStart);
    // A null box pointer shows that the page has not been made. The same check after saving proves
    // that the save did not make it.
    EXPECT_EQ(lazy.ui.EditPLCAddr, nullptr);
    EXPECT_FALSE(lazy.isWindowModified());

    QTemporaryDir dir;
    // The answers are used in order, so the lazy window has to save before the eager one for the
    // names to fit.
    prompter.FileAnswers = {dir.filePath("lazy.cloud2"), dir.filePath("eager.cloud2")};
    lazy.NSaveasClick();
    eager.NSaveasClick();
    QFile saved(dir.filePath("lazy.cloud2")), reference(dir.filePath("eager.cloud2"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), reference.readAll());
    EXPECT_EQ(lazy.ui.EditPLCAddr, nullptr);

    lazy.show();
    lazy.ui.PageControl1->setCurrentIndex(1);
    ASSERT_NE(lazy.ui.EditPLCAddr, nullptr);
    EXPECT_TRUE(lazy.ui.EditPLCAddr->isVisible());
    EXPECT_TRUE(lazy.ui.ButtonDownload->isVisible());
    EXPECT_FALSE(lazy.ui.ProgressBar1->isVisible());
    EXPECT_EQ(lazy.ui.EditPLCAddr->text(), "7");
    EXPECT_EQ(lazy.ui.EditDeviceID->text(), U("设备"));
    // The project holds 5 and the box starts at 6, so the page shows 6.
    EXPECT_EQ(lazy.ui.RzSpinEdit1->value(), 6);
    lazy.ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Last().Text, U("请先打开串口！"));
    QTest::keyClicks(lazy.ui.EditPLCVar, "1");
    EXPECT_TRUE(lazy.isWindowModified());
}

// A fresh project saved at once holds station 1, both window starts 0 and the
// upload time 6, as the communication tab commits them: the same bytes whether
// the page was made at start or at its first showing, visited or not.
TEST_F(MainWindowTest, FreshProjectSavesTheTabsValuesWhicheverPathBuildsThePage)
{
    using Page = TFormMain::CommunicationPage;
    QTemporaryDir dir;
    std::vector<QByteArray> saved;
    for (const Page page : {Page::AtStart, Page::OnFirstShowing}) {
        for (const bool visit : {false, true}) {
            // Each round gets a project of its own; a shared one would carry what an earlier
            // window committed into the next file.
            auto fresh = std::make_unique<Project>();
            StartProject(*fresh, std::nullopt);
            TFormMain window(*fresh, prompter, *transport, waiter, nullptr, page);
            window.show();
            if (visit) {
                // Going to the tab and back makes the page, if it is missing, and commits its
                // boxes. Neither may mark the window as modified or change the saved bytes.
                window.ui.PageControl1->setCurrentIndex(1);
                window.ui.PageControl1->setCurrentIndex(0);
            }
            EXPECT_FALSE(window.isWindowModified()) << visit;
            // The number of files saved so far gives the name, p0 to p3, so no round overwrites
            // another's file.
            const QString path = dir.filePath(QStringLiteral("p%1.cloud2").arg(saved.size()));
            prompter.FileAnswers = {path};
            window.NSaveasClick();
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            saved.push_back(file.readAll());
        }
    }
    // The size of a file without variables. Checking it first also guarantees that the offsets
    // read below exist.
    ASSERT_EQ(saved.front().size(), 212);
    for (const QByteArray& bytes : saved)
        EXPECT_EQ(bytes, saved.front());
    // Reads two bytes, low byte first: 0x10 then 0x08 gives 0x10 | 0x08 << 8 = 0x0810. The casts
    // to uint8_t are needed where char is signed, as a byte from 0x80 up would otherwise extend
    // its sign over the high byte.
    const auto number = [&](int at) {
        return static_cast<int>(static_cast<uint8_t>(saved.front()[at]) | static_cast<uint8_t>(saved.front()[at + 1]) << 8);
    };
    EXPECT_EQ(number(0), 0x0810);  // 9600, 8, NONE, 1
    EXPECT_EQ(number(2), 1);       // the station
    EXPECT_EQ(number(4), 0);
    EXPECT_EQ(number(6), 0);
    EXPECT_EQ(number(8), 6);       // the upload time
}

TEST_F(MainWindowTest, TabRoundTripShowsAndStoresTheParameters)
{
    form->ui.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->ui.EditPLCAddr->text(), "1");
    EXPECT_EQ(form->ui.EditPLCVar->text(), "0");
    EXPECT_EQ(form->ui.EditAddr->text(), "");
    EXPECT_EQ(form->ui.EditPsw->text(), "");
    EXPECT_EQ(form->ui.RzSpinEdit1->value(), 6);  // 5 shows as its minimum

    // Above 32767 on purpose: read back as a signed 16-bit number it would show as -25536.
    form->ui.EditPLCVar->setText("40000");
    form->ui.EditPort->setText(U("端口"));
    form->ui.PageControl1->setCurrentIndex(0);
    EXPECT_EQ(project->Params.UartCode, 0x0810);
    EXPECT_EQ(project->Params.UploadTime, 6);
    EXPECT_EQ(project->Params.PLCVar, 40000);
    EXPECT_EQ(ParamTextValue(project->Params.CloudPort), ToGbk(U("端口")).Bytes());

    form->ui.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->ui.EditPLCVar->text(), "40000");  // unsigned, so a second round trip refuses nothing
    EXPECT_EQ(form->ui.EditPort->text(), U("端口"));
}

TEST_F(MainWindowTest, AnUntouchedProjectNeverAsksToBeSaved)
{
    // Sends the close event directly, which is handled before sendEvent returns. It is quiet if
    // the window accepts the event and the prompter was asked nothing; the log is cleared first so
    // that an earlier message does not count.
    const auto closesQuietly = [this] {
        prompter.Log.clear();
        QCloseEvent close;
        QCoreApplication::sendEvent(form.get(), &close);
        return close.isAccepted() && prompter.Log.empty();
    };
    form->ui.PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(closesQuietly()) << "on the tab";
    form->ui.PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(closesQuietly()) << "after leaving it";
    EXPECT_EQ(project->Params.UartCode, 0x0810);  // what the selectors hold

    // Started from the user's cloud defaults: shown on the tab, still nothing to save.
    StartProject(*project, CloudTexts{"10.1.2.3", "1811", "user", "key"});
    form->ui.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->ui.EditAddr->text(), "10.1.2.3");
    EXPECT_EQ(form->ui.EditPsw->text(), "key");
    form->ui.PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(closesQuietly()) << "cloud defaults";

    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.RzSpinEdit1->setValue(7);
    // Cancel keeps the window from closing, and the question itself is in the log, so the helper
    // returns false.
    prompter.SaveAnswers = {Prompter::SaveChoice::Cancel};
    EXPECT_FALSE(closesQuietly()) << "a changed upload time";
}

TEST_F(MainWindowTest, CaptionMarksUnsavedChanges)
{
    // Qt shows its modified mark at the place of "[*]" in the title, and without the placeholder
    // it has nowhere to put it.
    EXPECT_TRUE(form->windowTitle().endsWith("[*]"));
    EXPECT_FALSE(form->isWindowModified());
    AddVariable(1, 0, "a");
    EXPECT_TRUE(form->isWindowModified());
    form->UndoStack->undo();
    EXPECT_FALSE(form->isWindowModified());

    form->ui.PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(form->isWindowModified());
    QTest::keyClicks(form->ui.EditDeviceID, "id");
    EXPECT_TRUE(form->isWindowModified());
    // Two backspaces take out the two typed letters and the mark goes away: the box's content is
    // compared with the saved state, and having been touched does not count. Text not yet
    // committed to the project is part of that comparison.
    QTest::keyClick(form->ui.EditDeviceID, Qt::Key_Backspace);
    QTest::keyClick(form->ui.EditDeviceID, Qt::Key_Backspace);
    EXPECT_FALSE(form->isWindowModified());
    QTest::keyClicks(form->ui.EditDeviceID, "id");
    form->ui.PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(form->isWindowModified());

    QTemporaryDir dir;
    // The project has no file yet, so saving asks for a name and the answer must be queued before
    // the trigger. The chosen path then becomes the caption.
    prompter.FileAnswers = {dir.filePath("m.cloud2")};
    form->ui.NSave->trigger();
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(Caption(), QDir::toNativeSeparators(dir.filePath("m.cloud2")));
}

TEST_F(MainWindowTest, TabBoxesKeepUndecodableBytesAndRefuseWhatGbkCannotHold)
{
    // 0x81 can lead a two-byte GBK character, but 0x30 lies below the range of second bytes, which
    // starts at 0x40. The tab is entered and left without an edit, and the raw bytes must come
    // back unchanged instead of a replacement character.
    SetParamText(project->Params.DeviceID, "id\x81\x30");  // no GBK character
    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.PageControl1->setCurrentIndex(0);
    EXPECT_EQ(ParamTextValue(project->Params.DeviceID), "id\x81\x30");

    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.EditPort->clear();
    // The Korean syllable has no GBK code. It alone is dropped and the digits on both sides stay,
    // so the rest of a paste is not lost.
    form->ui.EditPort->insert(U("18한11"));  // as a paste would
    EXPECT_EQ(form->ui.EditPort->text(), "1811");
}

TEST_F(MainWindowTest, LeavingTheTabWithAVariableOutsideShowsTheRefusal)
{
    AddVariable(1, 300, "far");
    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.PageControl1->setCurrentIndex(0);
    // This refusal does not hold the user on the tab: the page changes and the error is shown
    // once. A box that cannot be converted is handled differently and brings the tab back.
    EXPECT_EQ(form->ui.PageControl1->currentIndex(), 0);
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Kind, "error");
    EXPECT_EQ(prompter.Last().Text, U("\"far\"变量地址超过范围，请修改！"));
    EXPECT_EQ(prompter.Last().Caption, U("变量地址错误！"));
}

TEST_F(MainWindowTest, ConversionErrorGoesToTheDefaultReport)
{
    form->ui.PageControl1->setCurrentIndex(1);
    // SetGbk puts the text in without the digit filter that typed input goes through, which is how
    // a conversion can fail at all.
    form->ui.EditPLCAddr->SetGbk(Gbk("1a"));  // as loaded: typing takes digits only
    form->ui.EditDeviceID->setText("new");
    form->ui.PageControl1->setCurrentIndex(0);
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Kind, "error");
    EXPECT_EQ(prompter.Last().Text, "'1a' is not a valid integer value.");
    EXPECT_EQ(prompter.Last().Caption, AppTitle());
    EXPECT_EQ(project->Params.UartCode, 0x0810);
    // The device ID was valid, yet it is not stored: one box that fails to convert keeps the other
    // box's new text out of the project.
    EXPECT_EQ(ParamTextValue(project->Params.DeviceID), "");
    // Back on the tab, the box as it was typed.
    EXPECT_EQ(form->ui.PageControl1->currentIndex(), 1);
    EXPECT_EQ(form->ui.EditPLCAddr->text(), "1a");
}

TEST_F(MainWindowTest, AboutShowsTheVersion)
{
    form->ui.N4->trigger();
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Kind, "message");
    EXPECT_EQ(prompter.Last().Text, U("版本V1.1 20210727"));
}

TEST_F(MainWindowTest, KeyIsMaskedUntilRevealed)
{
    EXPECT_EQ(form->ui.EditPsw->echoMode(), QLineEdit::Password);
    form->ui.CheckShowPsw->click();
    EXPECT_EQ(form->ui.EditPsw->echoMode(), QLineEdit::Normal);
    form->ui.CheckShowPsw->click();
    EXPECT_EQ(form->ui.EditPsw->echoMode(), QLineEdit::Password);
}

// The window as the program shows it: its own font, shown and active.
class ShownWindowTest : public MainWindowTest {
protected:
    // The font is set before the base class builds the form, so the controls are laid out with it
    // from the start. The window must be active before a test sends keys or asks for the focus; a
    // failed wait here skips the test body.
    void SetUp() override
    {
        savedFont = QApplication::font();
        QApplication::setFont(ChineseFont(savedFont));
        MainWindowTest::SetUp();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The font belongs to the application, which all tests of the program share, so it is put back
    // for those that follow.
    void TearDown() override { QApplication::setFont(savedFont); }

    // Gives a widget's rectangle in the central widget's coordinates, whatever container it sits
    // in; geometry() alone is relative to its direct parent. The widget must be a descendant of
    // the central widget.
    QRect InClient(QWidget* w) const { return QRect(w->mapTo(form->centralWidget(), QPoint()), w->size()); }

    QFont savedFont;
};

TEST_F(ShownWindowTest, DefaultSizePlacesTheControlsAndGrowingGivesTheListTheRoom)
{
    QWidget* client = form->centralWidget();
    EXPECT_EQ(client->size(), QSize(721, 585));
    EXPECT_EQ(form->ui.PageControl1->geometry(), QRect(0, 8, 721, 577));
    EXPECT_EQ(form->ui.EditFilter->geometry(), QRect(8, 6, 260, 22));
    EXPECT_EQ(form->ui.ListView1->geometry(), QRect(8, 34, 695, 463));
    EXPECT_EQ(form->ui.ButtonNew->geometry(), QRect(120, 512, 129, 25));
    EXPECT_EQ(form->ui.ButtonModify->geometry(), QRect(268, 512, 129, 25));
    EXPECT_EQ(form->ui.ButtonDel->geometry(), QRect(416, 512, 129, 25));
    EXPECT_EQ(InClient(form->ui.ComboBoxDownCom), QRect(432, 2, 161, 23));
    EXPECT_EQ(InClient(form->ui.ButtonOpen), QRect(600, 0, 73, 25));
    const QRect comSet = form->ui.GroupBoxComSet->geometry();
    const QRect cloud = form->ui.GroupBox1->geometry();
    EXPECT_EQ(comSet, QRect(56, 48, 505, 137));
    EXPECT_EQ(cloud, QRect(56, 224, 561, 177));

    const QSize grow(560, 400);
    // Grows the whole form, whose size includes the menu bar, by the same amount that the central
    // widget is then expected to gain.
    form->resize(form->size() + grow);
    QApplication::processEvents();
    EXPECT_EQ(client->size(), QSize(721, 585) + grow);
    EXPECT_EQ(form->ui.ListView1->geometry(), QRect(QPoint(8, 34), QSize(695, 463) + grow));
    // The buttons move with the list's middle and stay under it.
    for (QPushButton* b : {form->ui.ButtonNew, form->ui.ButtonModify, form->ui.ButtonDel}) {
        EXPECT_EQ(b->y(), 512 + grow.height());
        EXPECT_EQ(b->size(), QSize(129, 25));
    }
    // The button spans x 268 to 396, so its centre is 332. The form grows by 560 and the centre
    // moves by half of that, to 612.
    EXPECT_EQ(form->ui.ButtonModify->geometry().center().x(), 332 + grow.width() / 2);
    // The open button follows the right edge by the full 560, while the two group boxes below keep
    // their places.
    EXPECT_EQ(InClient(form->ui.ButtonOpen), QRect(600 + grow.width(), 0, 73, 25));
    EXPECT_EQ(form->ui.GroupBoxComSet->geometry(), comSet);
    EXPECT_EQ(form->ui.GroupBox1->geometry(), cloud);

    // Smaller than the window allows: the central widget stops at its starting size, which is
    // therefore also its minimum.
    form->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(client->size(), QSize(721, 585));
}

TEST_F(ShownWindowTest, TabLeavesTheList)
{
    AddVariable(1, 0, "a");
    // With a second row there is a cell to move to. A Qt table by default uses Tab to walk through
    // its cells, so the key reaching the button shows that this is turned off for the list.
    AddVariable(1, 1, "b");
    SelectRow(0);
    form->ui.ListView1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->ui.ListView1);
    QTest::keyClick(form->ui.ListView1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.ButtonNew);
    QTest::keyClick(form->ui.ButtonNew, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.ListView1);
}

TEST_F(ShownWindowTest, MenuShortcutsRunTheirCommands)
{
    struct Case {
        QKeyCombination keys;
        const char* dialog;
    };
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_N, "新建文件"},
        {Qt::CTRL | Qt::Key_O, "打开文件"},
        {Qt::CTRL | Qt::Key_S, "保存文件为"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "另存文件为"},
        {Qt::CTRL | Qt::Key_E, "导出云文件"},
    };
    // The project is untouched and has no file, so no question about saving comes first and Ctrl+S
    // asks for a name as well. Exactly one log entry per key is the command's own dialog.
    for (const Case& c : cases) {
        prompter.Log.clear();
        QTest::keySequence(form.get(), QKeySequence(c.keys));
        ASSERT_EQ(prompter.Log.size(), 1u) << c.dialog;
        EXPECT_EQ(prompter.Last().Text, U(c.dialog));
    }
    EXPECT_FALSE(form->ui.NSave->shortcut().toString(QKeySequence::NativeText).isEmpty());
    prompter.Log.clear();
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(form->isVisible());  // nothing to save: no question
}

TEST_F(ShownWindowTest, NumberBoxesTakeDigitsOnlyAndAFailedConversionFocusesTheBox)
{
    form->ui.PageControl1->setCurrentIndex(1);
    for (QLineEdit* box : {static_cast<QLineEdit*>(form->ui.EditPLCAddr), static_cast<QLineEdit*>(form->ui.EditPLCVar),
                           static_cast<QLineEdit*>(form->ui.EditPLCBVar)}) {
        box->setFocus();
        box->selectAll();
        // Characters other than digits are left out one by one and the rest is kept: "1a-2 3"
        // becomes "123".
        QTest::keyClicks(box, "1a-2 3");
        EXPECT_EQ(box->text(), "123");
        QApplication::clipboard()->setText(QStringLiteral("4,5x"));
        // The paste lands at the cursor behind "123" and goes through the same filter, so "4,5x"
        // adds "45".
        box->paste();
        EXPECT_EQ(box->text(), "12345");
        box->clear();
        // Eleven digits are typed and nine are kept. The largest number that fits the box,
        // 999999999, is within a 32-bit int, so the length alone cannot make a conversion
        // overflow.
        QTest::keyClicks(box, "12345678901");
        EXPECT_EQ(box->text(), "123456789");
    }
    form->ui.EditDeviceID->setFocus();
    QTest::keyClicks(form->ui.EditDeviceID, "dev-1");  // other boxes take any text
    EXPECT_EQ(form->ui.EditDeviceID->text(), "dev-1");

    // Left with an empty box: the error, then the tab again with that box focused.
    form->ui.EditPLCAddr->setText("1");
    form->ui.EditPLCVar->setText("2");
    // The other two number boxes hold valid values, so the error and the focus can come from this
    // box alone.
    form->ui.EditPLCBVar->clear();
    form->ui.PageControl1->setCurrentIndex(0);
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Text, "'' is not a valid integer value.");
    EXPECT_EQ(form->ui.PageControl1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.EditPLCBVar);
    // The box still shows what was typed: coming back after a failed conversion does not reload
    // the boxes from the project.
    EXPECT_EQ(form->ui.EditPLCVar->text(), "2");

    // From a command on the other page the same.
    form->ui.EditPLCBVar->setText("0");
    // All three boxes convert now, so this switch succeeds and the save below starts from page 0.
    form->ui.PageControl1->setCurrentIndex(0);
    form->ui.EditPLCVar->clear();  // as a loaded text might be
    prompter.Log.clear();
    // Saving converts the tab's boxes even while the tab is hidden. It fails there, before a file
    // name is asked for, so the error is the one entry in the log; the tab is then brought up with
    // the focus in the failing box.
    form->ui.NSave->trigger();
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Kind, "error");
    EXPECT_EQ(form->ui.PageControl1->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.EditPLCVar);
}

TEST(UploadSpinBoxTest, LimitsAndReadsItsText)
{
    UploadSpinBox spin;
    // Values outside the range are moved to its nearer end: 5 becomes 6 and 4000 becomes 3000.
    spin.setValue(5);
    EXPECT_EQ(spin.value(), 6);
    spin.setValue(4000);
    EXPECT_EQ(spin.value(), 3000);
    struct Case {
        const char* text;
        int value;
    };
    // The box holds 3000 when the empty text is tried, so the expected 6 shows that unreadable
    // text falls back to the minimum and not to the previous value. "1" is readable but below the
    // range and also gives 6.
    for (const Case& c : {Case{"", 6}, Case{"abc", 6}, Case{"1", 6}, Case{"120", 120}}) {
        // Setting the inner line edit's text leaves it as half-finished typing. CurrentValue must
        // already read it, and value() must agree once the focus leaves the box.
        spin.findChild<QLineEdit*>()->setText(c.text);
        EXPECT_EQ(spin.CurrentValue(), c.value) << c.text;
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&spin, &out);
        EXPECT_EQ(spin.value(), c.value) << c.text;
    }
}

// The address column's tooltip gives the row's address as Modicon and IEC spell it.
TEST_F(MainWindowTest, AddressTooltipShowsTheOtherNotations)
{
    AddVariable(1, 200, "t");
    AddVariable(0, 3, "c");
    AddVariable(3, 10000, "far");
    const auto tip = [&](int row) { return form->ui.ListView1->model()->index(row, 0).data(Qt::ToolTipRole).toString(); };
    // Modicon numbers count from one behind the digit for the area, IEC addresses from zero:
    // address 200 is 40201 and %MW200. Address 10000 no longer fits four digits, so its Modicon
    // form grows to six, 410001.
    EXPECT_EQ(tip(0), U("Modicon：40201　IEC：%MW200"));
    EXPECT_EQ(tip(1), U("Modicon：00004　IEC：%MX3"));
    EXPECT_EQ(tip(2), U("Modicon：410001　IEC：%MW10000"));
    // Other columns give an empty QVariant, for which Qt shows no tooltip.
    EXPECT_TRUE(form->ui.ListView1->model()->index(0, 3).data(Qt::ToolTipRole).isNull());
}

} // namespace
