/*
 * Edits several selected variables at once through the modal dialog and checks the records, the
 * undo stack and the messages. The fixture supplies three rows and copies of their records,
 * against which results are compared. Because the click or key that opens the dialog returns only
 * after it closes, each test queues its work on the dialog with a zero timer beforehand, stores
 * what it saw in variables and checks them afterwards. One test skips the dialog and calls
 * ApplyManyVarsChange directly.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "ManyVarsChange.h"
#include "TFormManyVars.h"

namespace {

// Rows a and b are registers and c is a coil, so fields that a coil lacks can be tested on a mixed
// selection. Address 0 occurs twice without a clash, since a and c lie in different areas.
class ManyRowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the overriding SetUp, so the base one has to be called here.
        MainWindowTest::SetUp();
        AddVariable(1, 0, "a");
        AddVariable(2, 1, "b");
        AddVariable(0, 0, "c");
        // Copies, not references: they must keep the state from before the edit.
        for (int i = 0; i < project->VarCount; ++i)
            before.push_back(project->Record(i));
    }

    // 编辑变量 with every row selected; fill runs on the dialog, which is then accepted.
    void EditAll(const std::function<void(TFormManyVars&)>& fill)
    {
        form->ui.ListView1->selectAll();
        // Fires inside the dialog's own event loop. Capturing by reference works because click()
        // below does not return until the dialog has closed, so fill is still alive.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFormManyVars*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownTitle = dialog->windowTitle();
            decimalOffered = dialog->ComboBoxDecimal->isEnabled();
            fill(*dialog);
            dialog->Buttons->button(QDialogButtonBox::Ok)->click();
            // Still visible after OK means the input was refused. The dialog must then be
            // rejected, or its modal loop would go on and the click below would never return.
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                dialog->reject();
        });
        form->ui.ButtonModify->click();
    }

    std::vector<VarRecord> Records() const
    {
        // Just the first VarCount entries of the table are in use.
        return {project->VarTable.begin(), project->VarTable.begin() + project->VarCount};
    }

    std::vector<VarRecord> before;
    QString shownTitle;
    bool decimalOffered = true;
    bool stayedOpen = false;  // after OK
};

TEST_F(ManyRowsTest, OneFieldForThreeRowsIsOneStepAndUndoGivesBackTheBytes)
{
    EditAll([](TFormManyVars& d) {
        EXPECT_EQ(d.ComboBoxWrite->currentText(), U("（不修改）"));
        d.ComboBoxWrite->setCurrentIndex(2);  // 读写
    });
    EXPECT_EQ(shownTitle, U("修改 3 个变量"));
    EXPECT_FALSE(decimalOffered) << "a coil among the rows has no decimal field";
    EXPECT_EQ(formModify.Showings, 0) << "the one-row editor is not shown";
    ASSERT_EQ(project->VarCount, 3);
    for (int row = 0; row < 3; ++row) {
        VarRecord expected = before[static_cast<size_t>(row)];
        // Entry 0 of the box is "keep", so entry 2 stands for the stored value 1.
        expected.SetWritable(1);
        EXPECT_EQ(project->Record(row), expected) << row;
        EXPECT_EQ(Cell(row, 6), U("读写"));
    }
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{0, 1, 2}));
    // Three steps from adding the rows in SetUp and one for the whole edit, however many rows it
    // touched.
    EXPECT_EQ(form->UndoStack->count(), 4);
    EXPECT_EQ(form->ui.NUndo->text(), U("撤销 修改 3 个变量"));

    form->ui.NUndo->trigger();
    EXPECT_EQ(Records(), before);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Cell(row, 6), U("只读"));
    form->ui.NRedo->trigger();
    EXPECT_EQ(Cell(2, 6), U("读写"));
}

TEST_F(ManyRowsTest, ARowThatFailsTheEditorsChecksChangesNothing)
{
    // Row b keeps an input limit that is no number: turning scaling on for all fails it.
    for (size_t row = 0; row < 3; ++row) {
        for (const TextField field : {VarRecord::InMinField, VarRecord::InMaxField, VarRecord::OutMinField,
                                      VarRecord::OutMaxField})
            project->VarTable[row].SetText(field, Gbk(row == 1 && field.Offset == VarRecord::InMinField.Offset ? "x" : "0"));
        // Taken again, as the copies from SetUp predate the limits written here.
        before[row] = project->VarTable[row];
    }
    EditAll([](TFormManyVars& d) {
        d.ComboBoxMagnify->setCurrentIndex(2);
        // The unit is valid for every row, yet it must not be applied either: one bad row holds
        // back the whole change.
        d.CheckUnit->setChecked(true);
        d.EditUnit->setText(QStringLiteral("kW"));
    });
    EXPECT_EQ(Records(), before);
    // The three additions from SetUp; a refused edit leaves no step behind.
    EXPECT_EQ(form->UndoStack->count(), 3);
    ASSERT_EQ(prompter.Last().Kind, "report");
    EXPECT_EQ(prompter.Last().Text, U("共 1 行有误，没有修改任何变量："));
    // Messages count rows from one, so index 1 is reported as row 2.
    EXPECT_EQ(prompter.Last().Caption, U("第 2 行（b）：输入最小值必须是数字\n"));
    EXPECT_TRUE(stayedOpen);
}

// One typo among seven fields: said once, quoted, and the dialog stays with
// everything typed, the focus on the refused box; mended, OK applies it all.
TEST_F(ManyRowsTest, ATypedLimitThatIsNoNumberIsSaidOnceAndKeepsTheDialog)
{
    // Seven more rows make ten, the number the error message has to give.
    for (int i = 3; i < 10; ++i)
        AddVariable(1, static_cast<uint16_t>(i), "t" + std::to_string(i));
    form->show();
    // Focus and typed keys are tested here, and both need an active window.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->ui.ListView1->selectAll();
    QString focused, keptUnit, keptInMin;
    int keptWrite = -1, errors = 0;
    bool openAfterRefusal = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFormManyVars*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->ComboBoxWrite->setCurrentIndex(2);
        d->ComboBoxMagnify->setCurrentIndex(2);
        const std::pair<QCheckBox*, const char*> fields[] = {
            {d->CheckUnit, "kW"}, {d->CheckInMin, "0"}, {d->CheckInMax, "4OOO"}, {d->CheckOutMin, "0"}, {d->CheckOutMax, "100"}};
        for (auto [check, text] : fields) {
            // The click lands near the left edge, on the indicator, because a check box may be
            // wider than the part that reacts. Ticking it moves the focus to its edit box, where
            // the next keys go.
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
            QTest::keyClicks(d->focusWidget(), QString::fromUtf8(text));
        }
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        openAfterRefusal = d->isVisible();
        // Counted before the second Return, so that it holds the messages of the refusal alone.
        errors = static_cast<int>(prompter.Log.size());
        focused = d->focusWidget() == d->EditInMax ? "EditInMax" : "elsewhere";
        keptUnit = d->EditUnit->text();
        keptInMin = d->EditInMin->text();
        keptWrite = d->ComboBoxWrite->currentIndex();
        // The refusal leaves the bad text selected, so typing replaces it; without that the box
        // would hold both texts.
        QTest::keyClicks(d->EditInMax, QStringLiteral("4000"));  // over the selected text
        QTest::keyClick(d->EditInMax, Qt::Key_Return);
    });
    // Runs before the queued lambda, which waits for the event loop started by the click.
    prompter.Log.clear();
    form->ui.ButtonModify->click();
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_GE(prompter.Log.size(), 1u);
    EXPECT_EQ(errors, 1) << "said once";
    EXPECT_EQ(prompter.Log.front().Kind, "error");
    EXPECT_EQ(prompter.Log.front().Text, U("输入最大值“4OOO”不是数字（10 行）"));
    EXPECT_EQ(focused, "EditInMax");
    EXPECT_EQ(keptUnit, "kW");
    EXPECT_EQ(keptInMin, "0");
    EXPECT_EQ(keptWrite, 2);
    // Still the one message from the refusal: the second OK went through silently.
    ASSERT_EQ(prompter.Log.size(), 1u) << prompter.Last().Text.toStdString();
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(project->Record(row).InMax().Bytes(), "4000") << row;
        EXPECT_EQ(project->Record(row).Unit().Bytes(), "kW") << row;
        EXPECT_EQ(project->Record(row).Writable(), 1) << row;
    }
}

TEST_F(ManyRowsTest, FieldsLeftAtKeepStayPerRow)
{
    // A unit on row 0 alone lets the cases tell apart a unit that is kept and one that is emptied.
    project->VarTable[0].SetText(VarRecord::UnitField, Gbk("V"));
    before[0] = project->VarTable[0];
    struct Case {
        const char* what;
        ManyVarsChange change;
        std::function<void(VarRecord&)> expect;  // on each row's record before
    };
    ManyVarsChange decimals;
    decimals.DecimalIndex = 2;
    ManyVarsChange emptyUnit;
    // Setting an empty text differs from leaving the field unset: it wipes the V on row 0.
    emptyUnit.UnitText = Gbk("");
    ManyVarsChange safe;
    safe.SafeIndex = 1;
    const Case cases[] = {
        {"decimals, not on the coil", decimals, [](VarRecord& r) { if (!r.IsCoil()) r.SetDecimal(2); }},
        {"an empty unit is a value", emptyUnit, [](VarRecord& r) { r.SetText(VarRecord::UnitField, Gbk("")); }},
        {"safety only", safe, [](VarRecord& r) { r.SetSafe(1); }},
    };
    for (const Case& c : cases) {
        // Every case runs on the same project and is compared with the same copies, so the call
        // has to return the new records in After without writing them to the project.
        const ManyVarsResult result = ApplyManyVarsChange(*project, {0, 1, 2}, c.change);
        ASSERT_TRUE(result.Ok()) << c.what;
        for (size_t k = 0; k < 3; ++k) {
            VarRecord expected = before[k];
            c.expect(expected);
            EXPECT_EQ(result.After[k], expected) << c.what << " row " << k;
        }
    }
    EXPECT_TRUE(ManyVarsChange{}.Empty());
}

} // namespace

namespace {

// As a user does it: three rows selected with the keys, F2, 读写类型, OK, then Ctrl+Z.
TEST_F(ManyRowsTest, KeysThroughTheDialogAndCtrlZGiveBackTheFilesBytes)
{
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // A modifier still taken as held would change what the keys below do.
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        QTest::keyRelease(form->ui.ListView1, key);
    form->ui.ListView1->setFocus();
    const std::string bytes = ProjectImage(*project);
    QTest::keyClick(form->ui.ListView1, Qt::Key_Home, Qt::ControlModifier);
    // Shift extends the selection from the first row; two presses reach the third.
    QTest::keyClick(form->ui.ListView1, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(form->ui.ListView1, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(form->SelectedRows(), (std::vector<int>{0, 1, 2}));
    bool firstInFocus = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormManyVars*>(QApplication::activeModalWidget());
        if (!dialog)
            return;  // the failure shows below
        firstInFocus = dialog->focusWidget() == dialog->ComboBoxWrite;
        // The box starts at "keep", so the first press reaches entry 1 and the second entry 2.
        QTest::keyClick(dialog->ComboBoxWrite, Qt::Key_Down);  // 只读
        QTest::keyClick(dialog->ComboBoxWrite, Qt::Key_Down);  // 读写
        dialog->Buttons->button(QDialogButtonBox::Ok)->click();
    });
    QTest::keyClick(form->ui.ListView1, Qt::Key_F2);
    EXPECT_TRUE(firstInFocus) << "the dialog starts at its first field";
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(project->Record(row).Writable(), 1) << row;
    // Proves that the edit changed the image, so the equality after the undo means something.
    EXPECT_NE(ProjectImage(*project), bytes);
    // The window system gives the main window back its activation once the dialog has gone.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->ui.ListView1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ProjectImage(*project), bytes);
}

} // namespace
