/*
 * Works the main window from the keyboard: list navigation, delete, undo, paste, filter box,
 * shortcuts, access keys and tab order. Keys go to whichever widget has the focus, and the results
 * are read from the list's selection, the project and the fake prompter and editors, which record
 * what they were asked to show. Most row numbers follow from the 30 variables that SetUp adds. Row
 * numbers of the project and of the filtered list differ while a filter is set, and a test has to
 * keep them apart. A last test with a plain fixture covers the selection after a table import.
 */
#include <QClipboard>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QUndoStack>

#include "AppSetup.h"
#include "MainWindowFixture.h"
#include "TFormLog.h"
#include "TFormSeries.h"
#include "TableFile.h"
#include "UploadSpinBox.h"

namespace {

// The window shown and active with 30 variables, so that keys reach it as a user's would.
class KeyboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Row i holds the variable numbered i, even0 to odd29, so a name tells where its row stood
        // at the start. The tests below count on this, and on 30 rows being too many to show at
        // once.
        for (int i = 0; i < 30; ++i)
            AddVariable(1, static_cast<uint16_t>(i), (i % 2 ? "odd" : "even") + std::to_string(i));
        form->show();
        QApplication::setActiveWindow(form.get());
        // Focus and shortcuts need an active window. When this assertion fails, GoogleTest skips
        // the test body, so no keys are sent to a window that cannot take them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->ui.ListView1->setFocus();
        // Modifiers the tests before left held, let go.
        for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
            QTest::keyRelease(form->ui.ListView1, key);
        ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    }

    // A key to the focused widget, the list when none has the focus.
    void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form->ui.ListView1, Qt::Key(key), keys);
    }
    int CurrentRow() const { return form->ui.ListView1->currentIndex().row(); }
    // The visible row's rectangle lies in the list's viewport.
    bool InView(int visibleRow) const
    {
        // Takes a row of the view's model, so under a filter it counts visible rows only. The
        // centre of the first cell decides: a row cut at the edge still counts while its middle
        // shows.
        const QRect rect = form->ui.ListView1->visualRect(form->ui.ListView1->model()->index(visibleRow, 0));
        return form->ui.ListView1->viewport()->rect().contains(rect.center());
    }
    QString VisibleName(int visibleRow) const
    {
        return form->ui.ListView1->model()->index(visibleRow, 3).data().toString();
    }
};

TEST_F(KeyboardTest, ListKeysMoveTheSelectionWithTheCurrentRow)
{
    SelectRow(10);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        std::function<bool(int)> rowOk;
    };
    // The order matters, as each key starts from the row the one before reached: 29, 0, some row
    // further down, 0 again. How far Page Down goes depends on the height of the list, so only the
    // direction is checked.
    const Case cases[] = {
        {Qt::Key_End, Qt::ControlModifier, [](int r) { return r == 29; }},
        {Qt::Key_Home, Qt::ControlModifier, [](int r) { return r == 0; }},
        {Qt::Key_PageDown, Qt::NoModifier, [](int r) { return r > 0; }},
        {Qt::Key_PageUp, Qt::NoModifier, [](int r) { return r == 0; }},
    };
    for (const Case& c : cases) {
        Key(c.key, c.mods);
        const int row = CurrentRow();
        EXPECT_TRUE(c.rowOk(row)) << c.key << " went to " << row;
        // The selection has to be the current row alone; a current row that moves away from its
        // selection would make the next command act on another row than the one seen.
        EXPECT_EQ(form->SelectedRows(), std::vector<int>{row}) << c.key;
        EXPECT_TRUE(InView(row)) << c.key;
    }
    // Shift with an arrow then extends from where Ctrl+End went.
    Key(Qt::Key_End, Qt::ControlModifier);
    // From row 29 the arrow goes to 28 and Shift keeps 29, giving both. This fails if Ctrl+End
    // moved the current row without moving the start of the selection.
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{28, 29}));
}

TEST_F(KeyboardTest, AfterADeleteTheNextRowIsSelectedAndDeletesOneAtATime)
{
    SelectRow(5);
    form->ui.ListView1->setFocus();
    Key(Qt::Key_Delete);
    EXPECT_EQ(project->VarCount, 29);
    // The selection stays at index 5, where even6 has moved up after odd5 went. The second Delete
    // takes even6 and brings odd7 there.
    EXPECT_EQ(form->SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(Cell(5, 3), "even6");
    Key(Qt::Key_Delete);  // the row seen selected, alone: no question
    EXPECT_EQ(project->VarCount, 28);
    EXPECT_EQ(Cell(5, 3), "odd7");
    // Two deletes leave rows 0 to 27, so 27 is the last one, odd29. Once it is gone there is no
    // next row and the selection falls back to 26.
    SelectRow(27);
    Key(Qt::Key_Delete);
    EXPECT_EQ(form->SelectedRows(), std::vector<int>{26}) << "the last row when the end went";
    EXPECT_EQ(form->ui.NUndo->text(), U("撤销 删除变量 odd29"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->VarCount, 28);
    EXPECT_FALSE(prompter.Kinds().contains("confirm"));
}

TEST_F(KeyboardTest, FilterBoxKeysAndWhatTheFilterChanges)
{
    // Ctrl+F from the list goes to the filter box; blanks alone filter nothing.
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_F));
    ASSERT_EQ(QApplication::focusWidget(), form->ui.EditFilter);
    // Blanks are typed and not set, so the filter sees each keystroke; all 30 rows must stay and
    // moving must not be blamed on a filter.
    QTest::keyClicks(form->ui.EditFilter, "   ");
    EXPECT_EQ(form->ui.ListView1->model()->rowCount(), 30);
    EXPECT_TRUE(form->ui.NMoveUp->toolTip() != U("清空筛选后才能移动"));

    // A filter: moving is off, and says why.
    form->ui.EditFilter->clear();
    SelectRow(25);
    form->ui.EditFilter->setFocus();
    QTest::keyClicks(form->ui.EditFilter, "odd2");
    EXPECT_EQ(form->ui.ListView1->model()->rowCount(), 5);  // odd21 … odd29
    EXPECT_FALSE(form->ui.NMoveUp->isEnabled());
    EXPECT_EQ(form->ui.NMoveUp->toolTip(), U("清空筛选后才能移动"));
    EXPECT_EQ(form->ui.NMoveDown->toolTip(), U("清空筛选后才能移动"));

    // Down goes into the list; Esc back in the box empties it and the selection stays in view.
    Key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form->ui.ListView1);
    form->ui.ListView1->selectRow(4);  // odd29
    // The visible rows are odd21, odd23, odd25, odd27 and odd29, so visible row 4 is row 29 of the
    // project, and SelectedRows answers in project rows.
    EXPECT_EQ(form->SelectedRows(), std::vector<int>{29});
    // Puts the list at its top, so that row 29 being in view after Esc is the work of clearing the
    // filter and not a leftover position.
    form->ui.ListView1->scrollToTop();
    form->ui.EditFilter->setFocus();
    Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form->ui.EditFilter->text().isEmpty());
    EXPECT_EQ(form->SelectedRows(), std::vector<int>{29});
    EXPECT_TRUE(InView(29));
    EXPECT_TRUE(form->ui.NMoveUp->isEnabled());
}

TEST_F(KeyboardTest, RowsAddedUnderAFilterSayHowManyItHides)
{
    SelectRow(0);
    form->ui.NCopy->trigger();
    // The copied text serves as a template: the names in it are replaced to make two new
    // variables, one the filter will show and one it will hide.
    QString text = QGuiApplication::clipboard()->text();
    text.replace(U("\teven0\teven0\t"), U("\todd100\todd100\t"));
    // Section 1 is the clipboard's second line, the copied variable itself; the line before it is
    // not a variable.
    const QString second = text.section(QLatin1Char('\n'), 1, 1).replace(U("odd100"), U("zz"));
    QGuiApplication::clipboard()->setText(text + second + QLatin1Char('\n'));
    // odd100 contains odd1 and stays visible, while zz does not. Hence 2 added and 1 hidden in the
    // message.
    form->ui.EditFilter->setText(QStringLiteral("odd1"));
    SelectRow(0);  // odd1
    // Empties the record of earlier prompts, so that the list of kinds below holds the paste's
    // message alone.
    prompter.Log.clear();
    form->ui.ListView1->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(project->VarCount, 32);
    ASSERT_EQ(prompter.Kinds(), QStringList{"message"});
    EXPECT_EQ(prompter.Last().Text, U("已添加 2 个变量，其中 1 个被筛选隐藏"));
}

TEST_F(KeyboardTest, AnEditScrollsTheCurrentRowIntoViewFirst)
{
    SelectRow(29);
    form->ui.ListView1->scrollToTop();
    QApplication::processEvents();
    // The test means something only if the row starts out of view, which needs a list taller than
    // its viewport.
    ASSERT_FALSE(InView(29));
    // Checked from inside the editor's showing, since a look afterwards could not tell whether the
    // list scrolled before or after the editor opened.
    formModify.OnShow = [&](VarRecord&, int) {
        EXPECT_TRUE(InView(29)) << "in view while the editor is open";
        return false;
    };
    Key(Qt::Key_F2);
    // Also proves that the callback ran; had the editor never opened, its expectation would have
    // been skipped silently.
    EXPECT_EQ(formModify.Showings, 1);
}

TEST_F(KeyboardTest, NewVariableGoesAfterTheCurrentRowAndIsShown)
{
    SelectRow(3);
    AcceptNew(1, 40, "fresh");
    Key(Qt::Key_Insert);
    // SetUp's 30 variables each took one showing of this dialog, and Insert adds one more.
    EXPECT_EQ(formNew.Showings, 31);
    // Current row 3 puts the new variable at row 4 and pushes even4 down to 5; undo brings even4
    // back to 4.
    EXPECT_EQ(Cell(4, 3), "fresh");
    EXPECT_EQ(Cell(5, 3), "even4");
    EXPECT_EQ(form->SelectedRows(), std::vector<int>{4});
    EXPECT_EQ(form->ui.NUndo->text(), U("撤销 新建变量 fresh"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(4, 3), "even4");
}

TEST_F(KeyboardTest, ShortcutsAndAccessKeysReachTheirCommands)
{
    struct Case {
        QKeyCombination keys;
        const char* dialog;  // the file dialog it opens
    };
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_I, "导入变量表"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_E, "导出变量表"},
    };
    for (const Case& c : cases) {
        prompter.Log.clear();
        QTest::keySequence(form.get(), QKeySequence(c.keys));
        // Exactly one prompt for each shortcut: a key bound twice, or not at all, fails here.
        ASSERT_EQ(prompter.Log.size(), 1u) << c.dialog;
        EXPECT_EQ(prompter.Last().Text, U(c.dialog));
    }

    // Ctrl+L: the communication log, beside the window where the screen has room.
    form->move(form->screen()->availableGeometry().topLeft());
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
    ASSERT_NE(form->FormLog, nullptr);
    EXPECT_TRUE(form->FormLog->isVisible());
    EXPECT_FALSE(form->FormLog->frameGeometry().intersects(form->frameGeometry()));
    // Where the user puts it, it shows again.
    form->FormLog->move(form->FormLog->pos() + QPoint(40, 30));
    // Read back instead of calculated, because the window system may put the window somewhere
    // other than where it was asked to.
    const QPoint moved = form->FormLog->pos();
    form->FormLog->close();
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(form->FormLog->pos(), moved);
    form->FormLog->close();


    // Enter on a focused button presses it.
    form->ui.ButtonNew->setFocus();
    formNew.OnShow = nullptr;
    Key(Qt::Key_Return);
    // Again 30 showings from SetUp plus this one; the shortcuts before it must not have opened the
    // dialog.
    EXPECT_EQ(formNew.Showings, 31);

    // Every entry of 文件, 编辑 and 工具 has its access key, and Alt+F opens 文件.
    QMenu* tools = form->ui.NReadPlc->associatedObjects().isEmpty()
        ? nullptr
        : qobject_cast<QMenu*>(form->ui.NReadPlc->associatedObjects().first());
    // The tools menu is found through one of its actions, NReadPlc, as the first object that
    // action was added to. If it is ever added to something else first, such as a toolbar, the
    // cast gives null and the test stops here.
    ASSERT_NE(tools, nullptr);
    // NUndo and NRedo are left out: the undo entry's text, for one, names the step it would take
    // back and changes with it.
    for (QMenu* menu : {form->ui.N1, form->ui.NEdit, tools})
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a != form->ui.NUndo && a != form->ui.NRedo) {
                EXPECT_TRUE(a->text().contains(QLatin1Char('&'))) << a->text().toStdString();
            }
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), form->ui.N1);
    // An open popup takes the keyboard, so it has to be closed before Ctrl+B can reach the list.
    if (QApplication::activePopupWidget())
        QApplication::activePopupWidget()->close();
    // Ctrl+B: a run of variables from the current one.
    form->ui.ListView1->setFocus();
    bool runShown = false;
    // Set before the key is sent, because keyClick does not return while the modal dialog is open.
    // The timer fires inside the dialog's own event loop, notes its type and rejects it, which
    // lets the test go on.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormSeries*>(QApplication::activeModalWidget());
        runShown = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    QTest::keyClick(form->ui.ListView1, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(runShown);
}

TEST_F(KeyboardTest, CommunicationPageTabOrderReadsTheCommandsAndTheReply)
{
    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.EditPLCAddr->setFocus();
    // One Tab per entry, in this order. A widget added to the page or moved within the tab order
    // has to be entered here as well.
    QWidget* const expected[] = {form->ui.EditPLCVar,       form->ui.EditPLCBVar, form->ui.EditAddr,    form->ui.EditPort,
                                 form->ui.EditDeviceID,     form->ui.EditPsw,     form->ui.RzSpinEdit1, form->ui.CheckShowPsw,
                                 form->ui.ButtonReadVer,    form->ui.ButtonReadStrong, form->ui.ButtonLog, form->ui.RichEdit1,
                                 form->ui.Button1,          form->ui.ButtonDownload,   form->ui.Button2,
                                 form->ui.CheckFastDownload};
    for (QWidget* next : expected) {
        Key(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on an inner child of the expected widget, such as the line edit of a
        // composite box, so a direct parent counts too.
        EXPECT_TRUE(focus == next || focus->parentWidget() == next) << next->metaObject()->className();
    }
    // The reply area is part of the Tab chain, so it must not swallow the key: a Qt text edit open
    // to typing would by default insert a tab character. Selection by keyboard makes stopping
    // there useful, as the reply can be copied without a mouse.
    EXPECT_TRUE(form->ui.RichEdit1->isReadOnly());
    EXPECT_TRUE(form->ui.RichEdit1->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

TEST_F(KeyboardTest, CommaInTheKeyFocusesItAndStationZeroOnlyWarns)
{
    form->ui.PageControl1->setCurrentIndex(1);
    // Commas separate the fields of the command that carries the key, so this one would arrive as
    // two fields, se and cret.
    form->ui.EditPsw->setText(QStringLiteral("se,cret"));
    form->ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Last().Kind, "problems");
    EXPECT_TRUE(prompter.Last().Caption.contains(U("设备密钥中含有逗号、回车、换行或零字节，设备无法接收，请修改！")));
    EXPECT_EQ(QApplication::focusWidget(), form->ui.EditPsw);

    form->ui.EditPLCAddr->setText(QStringLiteral("5"));
    // setText does not emit editingFinished, so the signal is given by hand to stand for the user
    // leaving the box. Station 5 goes first to show that the warning comes from the 0 alone.
    emit form->ui.EditPLCAddr->editingFinished();
    EXPECT_FALSE(form->ui.LabelStationWarning->isVisible());
    form->ui.EditPLCAddr->setText(QStringLiteral("0"));
    emit form->ui.EditPLCAddr->editingFinished();
    EXPECT_TRUE(form->ui.LabelStationWarning->isVisible());
    EXPECT_EQ(form->ui.LabelStationWarning->text(), U("站号 0 为广播地址，PLC 不会应答"));
    // Below the station's group, clear of the cloud group.
    EXPECT_GT(form->ui.LabelStationWarning->y(), form->ui.GroupBoxComSet->geometry().bottom());
    EXPECT_LT(form->ui.LabelStationWarning->geometry().bottom(), form->ui.GroupBox1->y());
    prompter.Log.clear();
    // Leaving the page commits its fields. Station 0 has to pass without a prompt and reach the
    // project's parameters, in contrast to the key with a comma, which is refused.
    form->ui.PageControl1->setCurrentIndex(0);  // committed, not refused
    EXPECT_TRUE(prompter.Log.empty());
    EXPECT_EQ(project->Params.PLCAddr, 0);
}

// Without the 30 variables of the keyboard tests, so the row numbers below start from an empty
// list.
class ImportSelectionTest : public MainWindowTest {};

TEST_F(ImportSelectionTest, AfterAnImportTheFirstImportedRowIsCurrentAndAlone)
{
    QTemporaryDir dir;
    Project source;
    for (int i = 0; i < 4; ++i) {
        source.Record(i).SetDataType(1);
        source.Record(i).SetAddr(static_cast<uint16_t>(10 + i));
        source.Record(i).SetText(VarRecord::VarNameField, Gbk("in" + std::to_string(i)));
        source.Record(i).SetText(VarRecord::PartNameField, Gbk("p" + std::to_string(i)));
    }
    // The count is set by hand: filling records does not raise it.
    source.VarCount = 4;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    const Result<> written = WriteTableFile(source, path.toStdString());
    ASSERT_TRUE(written) << Chinese(written.Error());
    // One variable stands in the list before the import, so the first imported row is 1 and not 0,
    // and a selection left at the top would be noticed.
    AddVariable(1, 0, "here");
    prompter.FileAnswers = {path};
    // Append keeps the row already there: 1 + 4 = 5, with the imported ones at rows 1 to 4.
    prompter.ImportAnswers = {Prompter::ImportChoice::Append};
    form->ui.NImportTable->trigger();
    ASSERT_EQ(project->VarCount, 5);
    EXPECT_EQ(form->SelectedRows(), std::vector<int>{1});
    // The current row is checked apart from the selection, as a view keeps the two separately and
    // the keyboard moves on from the current one.
    EXPECT_EQ(form->ui.ListView1->currentIndex().row(), 1);
}

} // namespace
