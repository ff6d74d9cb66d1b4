/*
 * Drives the variable dialog the way a user does, with key clicks, input method commits, pastes
 * and mouse clicks, and then compares the accepted record with what was typed or loaded. The
 * fixture holds a project table and a prompter that logs message boxes, and each form is built
 * over both. A showing starts from a table slot, and OK either leaves a message in the log with
 * the form still open or closes the form with a result. The form hands back a copy and leaves the
 * table alone, so a test that needs the record stored must put it there itself before the next
 * showing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "FakePrompter.h"
#include "Gbk.h"
#include "GbkLineEdit.h"
#include "LazyVarEditor.h"
#include "TFormVar.h"

namespace {

using Mode = TFormVar::Mode;

// Record texts are compared as GBK bytes, so expected literals written in UTF-8 pass through here
// first.
Gbk G(const char* utf8)
{
    return Utf8ToGbk(utf8);
}

QString U8(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The address window is 128 wide with both ends included: a start of 100 reads 100~227, and 227 is
// still a valid address.
QString Caption(int start)
{
    return QStringLiteral("连接变量（地址范围：%1~%2）").arg(start).arg(start + 127);
}

// Forms are built on references to these members. Forms local to a test body, or held by a derived
// fixture, are destroyed before them, so a form does not outlive its project or prompter.
class DialogTest : public testing::Test {
protected:
    std::unique_ptr<Project> project = std::make_unique<Project>();
    FakePrompter prompter;

    std::unique_ptr<TFormVar> Form(Mode mode) { return std::make_unique<TFormVar>(*project, prompter, mode); }

    // Fills the next free slot, raises the count and returns a reference into the table, so a test
    // can go on setting fields after the call. Snapshots for comparison must therefore be taken
    // after the last setter.
    VarRecord& Add(unsigned type, uint16_t addr, const char* name)
    {
        VarRecord& r = project->VarTable[project->VarCount++];
        r.SetDataType(type);
        r.SetAddr(addr);
        r.SetText(VarRecord::VarNameField, Gbk(G(name)));
        r.SetText(VarRecord::PartNameField, Gbk("P"));
        r.SetText(VarRecord::PeriodField, Gbk("5"));
        // The limits start as numbers, so a record that later gets scaling switched on is not
        // refused because of them.
        for (TextField f : {VarRecord::InMinField, VarRecord::InMaxField, VarRecord::OutMinField,
                            VarRecord::OutMaxField})
            r.SetText(f, Gbk("0"));
        return r;
    }

    // A showing as Edit makes it, without the modal loop: a new record over the
    // spare slot after the last, or the record at index.
    void Open(TFormVar& form) const
    {
        // The slot at VarCount is the one just past the last record, and -1 stands for a variable
        // that has no row yet.
        form.Start(project->VarTable[project->VarCount], -1);
        form.show();
    }
    void OpenRecord(TFormVar& form, int index) const
    {
        form.Start(project->Record(index), index);
        form.show();
    }
    // What the window does with an accepted record: it goes into the table.
    void Keep(const TFormVar& form, int index) const
    {
        // A failed ASSERT returns from this helper alone: the copy is skipped, so an empty result
        // is not dereferenced, but the calling test runs on.
        ASSERT_TRUE(form.Result());
        project->Record(index) = *form.Result();
    }

    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // ASCII from the keyboard; anything else as an input method commits it.
    static void Type(QWidget* widget, const QString& text)
    {
        // Walks UTF-16 units, so a character outside the basic plane would arrive as two separate
        // commits. The tests give the emoji to Paste instead.
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, c.toLatin1());
            } else {
                // Each character gets a commit event of its own, so a box at its limit can take
                // the first few and refuse the rest. sendEvent delivers at once, so the text can
                // be checked right after the call.
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(widget, &commit);
            }
        }
    }

    static void Retype(QLineEdit* edit, const QString& text)
    {
        // The old text is selected and deleted by key, so the box sees the same edits a user
        // makes. An empty text just leaves the box cleared. The focus stays on this box, which the
        // later focus checks build on.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        Type(edit, text);
    }

    static void Paste(QLineEdit* edit, const QString& text)
    {
        // The text goes in at the cursor, or over a selection, so callers set the cursor first
        // when the position matters.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    // Picks an item with the arrow keys, as a user does with a closed selector.
    static void Choose(QComboBox* box, int index)
    {
        // Each key press moves one item, so the items in between are selected on the way: going
        // from 0 to 2 passes through 1 and triggers its change handling too. The index must exist,
        // because the selection stops at the last item and the loop would not end.
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }

    // Built from an iterator pair, so NUL bytes do not end the string and a comparison covers the
    // whole record, including what lies behind a text's end.
    static std::string BytesOf(const VarRecord& record) { return {record.Bytes.begin(), record.Bytes.end()}; }
    std::string SlotBytes(int index) const { return BytesOf(project->Record(index)); }
};

// Follows one form through two showings: defaults, an accepted record, then a second start that
// carries the typed values over and is refused because the name is now in the table.
TEST_F(DialogTest, NewModeFirstShowingAndStore)
{
    project->Params.PLCBVar = 100;
    auto form = Form(Mode::New);
    Open(*form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("新建变量"));
    EXPECT_EQ(form->size(), QSize(417, 424));
    EXPECT_FALSE(form->Result());
    EXPECT_EQ(form->ComboBoxDataType->currentText(), QStringLiteral("0X（M)         位变量"));
    EXPECT_EQ(form->GroupBoxByte->title(), Caption(100));
    EXPECT_EQ(form->EditAddr->text(), "0");
    EXPECT_TRUE(form->ComboBoxDecimal->isHidden());
    EXPECT_TRUE(form->LabelDecimal->isHidden());
    EXPECT_EQ(form->EditVarName->text(), "D");
    EXPECT_EQ(form->EditPartName->text(), "D");
    EXPECT_FALSE(form->ComboBoxStore->isEnabled());
    EXPECT_FALSE(form->EditPeriod->isEnabled());
    EXPECT_EQ(form->EditPeriod->text(), "5");
    EXPECT_TRUE(form->GroupBoxmagnify->isHidden());

    // The window is 100~227 here while the box starts at 0, so the address has to be changed
    // before OK can succeed.
    Retype(form->EditAddr, "101");
    Retype(form->EditVarName, QStringLiteral("温度"));
    Retype(form->EditPartName, "T1");
    Choose(form->ComboBoxWrite, 1);
    Click(form->ButtonOk);
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(form->Result());
    // Adding it to the table is the main window's work.
    EXPECT_EQ(project->VarCount, 0);
    // The spare slot was handed to the form as its starting record, and accepting must not write
    // back into it.
    EXPECT_EQ(SlotBytes(0), std::string(VarRecord::Size, '\0'));
    const VarRecord& r = *form->Result();
    EXPECT_EQ(r.DataType(), 0u);
    EXPECT_EQ(r.Addr(), 101);
    EXPECT_EQ(r.VarName(), G("温度"));
    EXPECT_EQ(r.PartName().Bytes(), "T1");
    EXPECT_EQ(r.Writable(), 1);
    EXPECT_EQ(r.Store(), 0);
    EXPECT_EQ(r.Period().Bytes(), "5");
    EXPECT_EQ(r.Magnify(), 0);
    EXPECT_EQ(r.InMin().Bytes(), "0");  // stored while the scaling group is hidden
    EXPECT_EQ(r.OutMax().Bytes(), "0");

    // The next new variable starts from the last one, caption renewed.
    Keep(*form, project->VarCount++);
    // The kept record now fills slot 0 and the count is 1, so the next showing starts over slot 1.
    // The window becomes 90~217, which still holds address 101, so the repeated name is the one
    // thing left to refuse.
    project->Params.PLCBVar = 90;
    Open(*form);
    EXPECT_EQ(form->GroupBoxByte->title(), Caption(90));
    EXPECT_EQ(form->EditVarName->text(), QStringLiteral("温度"));
    EXPECT_EQ(form->ComboBoxWrite->currentIndex(), 1);
    Click(form->ButtonOk);
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("变量名称已经存在，请修改！"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Result());
    EXPECT_EQ(SlotBytes(1), std::string(VarRecord::Size, '\0'));
}

// New mode stores over the record it is given, the spare slot after the last:
// the bytes behind each text's end and the bits no field owns stay as they were.
TEST_F(DialogTest, NewModeStoresOverTheRecordItIsGiven)
{
    // The count is still 0, so slot 0 is the spare slot that Open passes.
    VarRecord& spare = project->VarTable[0];
    // Gives bytes 0xA0 to 0xAF in turn, for example 0xA1 at index 17. None is zero, so a cleared
    // byte shows up as a difference.
    for (size_t i = 0; i < VarRecord::Size; ++i)
        spare.Bytes[i] = static_cast<uint8_t>(0xA0 + i % 16);
    const std::string before = SlotBytes(0);
    auto form = Form(Mode::New);
    Open(*form);
    Retype(form->EditVarName, "n");
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(SlotBytes(0), before);
    const std::string stored = BytesOf(*form->Result());
    EXPECT_EQ(form->Result()->VarName().Bytes(), "n");
    const size_t name = VarRecord::VarNameField.Offset;
    // The name \"n\" and its NUL take two bytes. From the third byte to the end of the field, the
    // old pattern must still be there.
    EXPECT_EQ(stored.substr(name + 2, VarRecord::VarNameField.Width - 2),
              before.substr(name + 2, VarRecord::VarNameField.Width - 2));
    EXPECT_EQ(stored[3], before[3]);
}

// Unlike the new mode, every showing here reloads the record from the table, so text typed before
// a cancel is gone the next time.
TEST_F(DialogTest, EditModeLoadsTheRecordAtEveryShowing)
{
    // Only the register window is set. The coil caption checked further down expects a start of 0,
    // so the coil's address 5 lies in 0~127.
    project->Params.PLCVar = 100;
    VarRecord& coil = Add(0, 5, "a");
    // A coil's decimal selector is hidden, so this 2 cannot be seen in the form. It is set to show
    // that OK carries it through unchanged.
    coil.SetDecimal(2);
    VarRecord& reg = Add(2, 100, "b");
    reg.SetDecimal(3);
    reg.SetWritable(1);
    reg.SetSafe(1);
    reg.SetStore(1);
    reg.SetText(VarRecord::PeriodField, Gbk("15"));
    reg.SetText(VarRecord::UnitField, Gbk("m"));
    reg.SetMagnify(1);
    reg.SetText(VarRecord::InMaxField, Gbk("100"));
    reg.SetOutType(1);
    // Taken after all setters, since the later checks compare the complete record byte for byte.
    const std::string regBefore = SlotBytes(1);
    const std::string coilBefore = SlotBytes(0);

    auto form = Form(Mode::Modify);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("修改变量"));
    EXPECT_EQ(form->size(), QSize(444, 426));
    OpenRecord(*form, 1);
    EXPECT_EQ(form->ComboBoxDataType->currentIndex(), 2);
    EXPECT_EQ(form->EditAddr->text(), "100");
    EXPECT_FALSE(form->ComboBoxDecimal->isHidden());
    EXPECT_EQ(form->ComboBoxDecimal->currentText(), QStringLiteral("3位小数"));
    EXPECT_EQ(form->ComboBoxSafe->currentText(), QStringLiteral("启用"));
    EXPECT_EQ(form->ComboBoxStore->currentText(), QStringLiteral("存储"));
    EXPECT_TRUE(form->EditPeriod->isEnabled());
    EXPECT_EQ(form->EditPeriod->text(), "15");
    EXPECT_FALSE(form->GroupBoxmagnify->isHidden());
    EXPECT_EQ(form->EditInMax->text(), "100");
    EXPECT_EQ(form->ComboBoxVtype2->currentText(), QStringLiteral("浮点数"));
    EXPECT_EQ(form->GroupBoxByte->title(), Caption(100));

    Retype(form->EditVarName, "zzz");
    Click(form->ButtonCancel);
    EXPECT_FALSE(form->Result());
    EXPECT_EQ(SlotBytes(1), regBefore);
    OpenRecord(*form, 1);
    EXPECT_EQ(form->EditVarName->text(), "b");
    Click(form->ButtonCancel);

    // A coil record: its hidden decimal comes back as stored, and its own name passes.
    OpenRecord(*form, 0);
    EXPECT_TRUE(form->ComboBoxDecimal->isHidden());
    EXPECT_EQ(form->ComboBoxDecimal->currentIndex(), 2);
    EXPECT_FALSE(form->EditPeriod->isEnabled());
    EXPECT_TRUE(form->GroupBoxmagnify->isHidden());
    EXPECT_EQ(form->GroupBoxByte->title(), Caption(0));
    // Nothing was edited, so the accepted record must equal the stored one in each byte, the
    // hidden decimal included.
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(BytesOf(*form->Result()), coilBefore);
    EXPECT_EQ(project->VarCount, 2);

    OpenRecord(*form, 1);
    // The coil at row 0 already has this name. The refusal leaves the form open, so the next
    // attempt continues in the same showing.
    Retype(form->EditVarName, "a");
    Click(form->ButtonOk);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("变量名称已经存在，请修改！"));
    Retype(form->EditVarName, "A");  // case matters
    Retype(form->EditPeriod, "30");
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(form->Result()->VarName().Bytes(), "A");
    EXPECT_EQ(form->Result()->Period().Bytes(), "30");
    EXPECT_EQ(form->Result()->OutType(), 1);
    EXPECT_EQ(SlotBytes(1), regBefore);  // the table is the main window's to change
}

// One way of closing the dialog, together with the mode it is tried in.
struct CloseCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* what;
    Mode mode;
    std::function<void(TFormVar&)> close;
};

class DialogClose : public DialogTest, public testing::WithParamInterface<CloseCase> {};

// Through the modal loop: Esc and Enter leave the dialog open, the closing way
// under test ends it without writing.
TEST_P(DialogClose, WritesNothing)
{
    const CloseCase& c = GetParam();
    // Row 0 is the record the modify mode opens and slot 1 is the spare one for the new mode. The
    // snapshot covers both, so a write from either mode would be noticed.
    Add(1, 0, "a");
    const std::string before = SlotBytes(0) + SlotBytes(1);
    auto form = Form(c.mode);
    // Set inside the modal loop and checked after it. It stays false if the timer never ran, which
    // fails the test.
    bool stayedOpen = false;
    // Edit blocks until the dialog ends, so the user's actions are queued beforehand and run once
    // its event loop starts. The captured locals are still alive then, because Edit has not
    // returned.
    QTimer::singleShot(0, form.get(), [&] {
        TFormVar& f = *form;
        Retype(f.EditVarName, "changed");
        Retype(f.EditAddr, "7");
        QTest::keyClick(f.EditVarName, Qt::Key_Return);
        QTest::keyClick(f.ButtonOk, Qt::Key_Return);
        QTest::keyClick(&f, Qt::Key_Escape);
        QTest::keyClick(f.EditAddr, Qt::Key_Escape);
        // Read before the closing step, so it reflects the Enter and Esc keys alone.
        stayedOpen = f.isVisible();
        c.close(f);
        // Edit returns only when the dialog ends, so a closing way that left it open would
        // otherwise hang the test.
        if (f.isVisible())
            f.done(QDialog::Rejected);
    });
    // The row and the slot go together: -1 with the spare slot 1 for a new variable, 0 with the
    // stored record for a change.
    const int row = c.mode == Mode::New ? -1 : 0;
    const std::optional<VarRecord> result = form->Edit(project->VarTable[c.mode == Mode::New ? 1 : 0], row);
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(result);
    EXPECT_EQ(SlotBytes(0) + SlotBytes(1), before);
    EXPECT_TRUE(prompter.Log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogClose,
    testing::Values(CloseCase{"NewCancel", Mode::New, [](TFormVar& f) { QTest::mouseClick(f.ButtonCancel, Qt::LeftButton); }},
                    CloseCase{"NewTitleBar", Mode::New, [](TFormVar& f) { f.close(); }},
                    CloseCase{"ModifyCancel", Mode::Modify,
                              [](TFormVar& f) { QTest::mouseClick(f.ButtonCancel, Qt::LeftButton); }},
                    CloseCase{"ModifyTitleBar", Mode::Modify, [](TFormVar& f) { f.close(); }}),
    [](const testing::TestParamInfo<CloseCase>& row) { return std::string(row.param.what); });

// Accepts the untouched defaults. The table is empty, so the default name \"D\" cannot clash, and
// the record comes back through Edit's return value while slot 0 stays zero.
TEST_F(DialogTest, EditGivesTheRecordOnOk)
{
    auto form = Form(Mode::New);
    QTimer::singleShot(0, form.get(), [&] { QTest::mouseClick(form->ButtonOk, Qt::LeftButton); });
    const std::optional<VarRecord> result = form->Edit(project->VarTable[0], -1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->VarName().Bytes(), "D");
    EXPECT_EQ(SlotBytes(0), std::string(VarRecord::Size, '\0'));
}

// The program makes each dialog at its first showing; from then on it is the same
// dialog, holding what was typed into it.
TEST_F(DialogTest, MadeAtFirstShowingThenKept)
{
    int made = 0;
    // Does not own the form: the unique_ptr moves into the editor, which keeps it for both
    // showings.
    TFormVar* dialog = nullptr;
    // The factory counts its calls and notes the form's address, so the test can tell a kept
    // dialog from one made again.
    LazyVarEditor editor([&]() -> std::unique_ptr<VarEditor> {
        ++made;
        auto form = Form(Mode::New);
        dialog = form.get();
        return form;
    });
    EXPECT_EQ(made, 0);
    QString shownAgain;
    // The pointer is still null when this timer is queued. It is read when the lambda runs, and by
    // then Edit has called the factory and entered its modal loop.
    QTimer::singleShot(0, [&] {
        Retype(dialog->EditVarName, QStringLiteral("kept"));
        Click(dialog->ButtonCancel);
    });
    editor.Edit(VarRecord{}, -1);
    QTimer::singleShot(0, [&] {
        // Read before anything is typed in the second showing, so \"kept\" can only have survived
        // from the first one, even though that one was cancelled.
        shownAgain = dialog->EditVarName->text();
        Click(dialog->ButtonCancel);
    });
    editor.Edit(VarRecord{}, -1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shownAgain, QStringLiteral("kept"));
}

// Type 0 is the coil and types 1 and 2 are registers. Moving to the coil switches the caption to
// the other window start, hides the decimal selector and resets it.
TEST_F(DialogTest, TypeChangeRule)
{
    project->Params.PLCVar = 300;
    project->Params.PLCBVar = 20;
    auto form = Form(Mode::New);
    Open(*form);
    Choose(form->ComboBoxDataType, 1);
    EXPECT_FALSE(form->ComboBoxDecimal->isHidden());
    EXPECT_FALSE(form->LabelDecimal->isHidden());
    EXPECT_EQ(form->GroupBoxByte->title(), Caption(300));
    // A decimal other than the first, so that the reset to index 0 by the coil type can be seen.
    Choose(form->ComboBoxDecimal, 3);

    Choose(form->ComboBoxDataType, 0);
    EXPECT_TRUE(form->ComboBoxDecimal->isHidden());
    EXPECT_TRUE(form->LabelDecimal->isHidden());
    EXPECT_EQ(form->ComboBoxDecimal->currentIndex(), 0);
    EXPECT_EQ(form->GroupBoxByte->title(), Caption(20));

    // The keys pass through type 1 on the way to 2. The decimal was reset by the coil, so the
    // selector comes back showing no decimals and not the earlier 3.
    Choose(form->ComboBoxDataType, 2);
    EXPECT_FALSE(form->ComboBoxDecimal->isHidden());
    EXPECT_EQ(form->ComboBoxDecimal->currentText(), QStringLiteral("无小数"));
    Choose(form->ComboBoxDecimal, 4);
    Choose(form->ComboBoxDataType, 1);  // between register types the decimal stays
    EXPECT_EQ(form->ComboBoxDecimal->currentIndex(), 4);

    Choose(form->ComboBoxMagnify, 1);
    EXPECT_FALSE(form->GroupBoxmagnify->isHidden());
    Choose(form->ComboBoxMagnify, 0);
    EXPECT_TRUE(form->GroupBoxmagnify->isHidden());
}

// Input for the address and name boxes, with the text and caption of the one message expected from
// OK.
struct ErrorCase {
    const char* addr;
    const char* name;
    const char* text;
    const char* caption;  // nullptr: the application's title
};

// OK stops at the first failed check and shows one box. The order is number, range, empty name,
// repeated name.
TEST_F(DialogTest, RefusalsShowTheirBoxAndKeepTheDialogOpen)
{
    project->Params.PLCVar = 100;
    Add(1, 100, "taken");
    // The window is 100~227. Address 500 with an empty name reports the range, so the range is
    // checked before the name, while 227 is the last valid address and gets through to the name
    // check. 99 is just below the start.
    const ErrorCase cases[] = {
        {"", "x", "'' is not a valid integer value.", nullptr},
        {"500", "", "变量地址超过范围，请修改！", "变量地址错误！"},
        {"99", "x", "变量地址超过范围，请修改！", "变量地址错误！"},
        {"227", "", "变量名称不允许为空，请修改！", "变量名称错误！"},
        {"100", "taken", "变量名称已经存在，请修改！", "变量名称错误！"},
    };
    for (const ErrorCase& c : cases) {
        prompter.Log.clear();
        // A new-mode form keeps what was typed into it, so each case gets a fresh one to stay
        // independent of the case before.
        auto form = Form(Mode::New);
        Open(*form);
        Choose(form->ComboBoxDataType, 1);
        Retype(form->EditAddr, QString::fromUtf8(c.addr));
        Retype(form->EditVarName, QString::fromUtf8(c.name));
        Click(form->ButtonOk);
        ASSERT_EQ(prompter.Log.size(), 1u) << c.addr << " " << c.name;
        EXPECT_EQ(prompter.Last().Kind, "error");
        EXPECT_EQ(prompter.Last().Text, QString::fromUtf8(c.text));
        EXPECT_EQ(prompter.Last().Caption, c.caption ? QString::fromUtf8(c.caption) : AppTitle());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->Result());
        EXPECT_EQ(SlotBytes(1), std::string(VarRecord::Size, '\0'));
        EXPECT_EQ(form->EditAddr->text(), QString::fromUtf8(c.addr));  // values stay as typed
        if (!c.caption) {
            // The name box was typed into last, so the address box holds the focus only because
            // the refusal moved it there.
            EXPECT_EQ(form->focusWidget(), form->EditAddr);  // ready for the number
        }
    }

    // A loaded address that is not a number (the box takes digits only) still
    // meets the conversion error.
    auto loaded = Form(Mode::New);
    Open(*loaded);
    loaded->EditAddr->SetGbk(Gbk("1a"));
    prompter.Log.clear();
    Click(loaded->ButtonOk);
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Text, "'1a' is not a valid integer value.");

    // A name of one blank passes.
    auto form = Form(Mode::New);
    Open(*form);
    Choose(form->ComboBoxDataType, 1);
    // The stored record has this same type and address, so the acceptance below also shows that a
    // repeated address is no reason to refuse.
    Retype(form->EditAddr, "100");
    Retype(form->EditVarName, " ");
    prompter.Log.clear();
    Click(form->ButtonOk);
    EXPECT_TRUE(prompter.Log.empty());
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(form->Result()->VarName().Bytes(), " ");
}

// The cases share one form and one record and build on each other: a refusal leaves the dialog
// open for the next text, and an accepted value is kept in the table before the next showing.
TEST_F(DialogTest, ScalingLimitsMustBeNumbersWhileScalingIsOn)
{
    VarRecord& r = Add(1, 0, "v");
    r.SetMagnify(1);
    r.SetText(VarRecord::InMaxField, Gbk("abc"));  // a loaded text is shown as it is
    auto form = Form(Mode::Modify);
    OpenRecord(*form, 0);
    EXPECT_EQ(form->EditInMax->text(), "abc");

    struct Case {
        // A pointer to member lets the case table name a box without being tied to a form object.
        GbkLineEdit* TFormVar::*edit;
        const char* typed;
        const char* text;  // nullptr: accepted
    };
    // The input maximum comes first because the record was loaded with \"abc\" there. Until that
    // is replaced by 4000, OK would be refused and the output minimum could not reach its accepted
    // case.
    const Case cases[] = {
        {&TFormVar::EditInMax, "", "输入最大值必须是数字，请修改！"},
        {&TFormVar::EditInMax, "4000", nullptr},
        {&TFormVar::EditOutMin, "-0.5x", "输出最小值必须是数字，请修改！"},
        {&TFormVar::EditOutMin, "-0.5", nullptr},
    };
    for (const Case& c : cases) {
        prompter.Log.clear();
        // An accepted case closed the form. Opening it again loads the record that Keep has just
        // stored, with the earlier correction in it.
        if (!form->isVisible())
            OpenRecord(*form, 0);
        Retype(form.get()->*c.edit, c.typed);
        Click(form->ButtonOk);
        if (!c.text) {
            EXPECT_TRUE(prompter.Log.empty()) << c.typed;
            Keep(*form, 0);
            continue;
        }
        ASSERT_EQ(prompter.Log.size(), 1u) << c.typed;
        EXPECT_EQ(prompter.Last().Kind, "error");
        EXPECT_EQ(prompter.Last().Text, U8(c.text));
        EXPECT_EQ(prompter.Last().Caption, U8("线性换算错误！"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->focusWidget(), form.get()->*c.edit);
    }
    EXPECT_EQ(project->VarTable[0].InMax().Bytes(), "4000");
    EXPECT_EQ(project->VarTable[0].OutMin().Bytes(), "-0.5");

    // Scaling off: any text goes in, as before.
    OpenRecord(*form, 0);
    Choose(form->ComboBoxMagnify, 0);
    // The scaling group is hidden by now, but the keys are sent straight to the box and its text
    // is still stored.
    Retype(form->EditInMin, "n/a");
    prompter.Log.clear();
    Click(form->ButtonOk);
    EXPECT_TRUE(prompter.Log.empty());
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(form->Result()->InMin().Bytes(), "n/a");
}

struct LimitCase {
    // Used only as a label in failure messages.
    const char* box;
    GbkLineEdit* TFormVar::*edit;
    int maxBytes;
};

// A record with storage and scaling on, so that every box can be typed into.
class DialogBoxes : public DialogTest {
protected:
    // Declared in the derived fixture, so it is destroyed before the project and prompter it
    // refers to.
    std::unique_ptr<TFormVar> form;
    void SetUp() override
    {
        VarRecord& r = Add(1, 0, "v");
        r.SetStore(1);
        r.SetMagnify(1);
        form = Form(Mode::Modify);
        OpenRecord(*form, 0);
    }
};

TEST_F(DialogBoxes, TabFollowsTheFormsOrder)
{
    // Without an active window QApplication reports no focus widget, and the order could not be
    // followed.
    QApplication::setActiveWindow(form.get());
    form->ComboBoxDataType->setFocus();
    // The list ends with the widget it started from, so the wrap-around is checked as well.
    // ComboBoxStore is not a stop: Tab goes from ComboBoxSafe straight to EditPeriod.
    const QWidget* expected[] = {form->ComboBoxDataType, form->EditAddr,     form->ComboBoxDecimal, form->ComboBoxWrite,
                                 form->ComboBoxSafe,     form->EditPeriod,   form->ButtonOk,        form->ButtonCancel,
                                 form->EditUnit,         form->EditVarName,  form->EditPartName,    form->ComboBoxMagnify,
                                 form->EditOutMin,       form->EditOutMax,   form->EditInMin,       form->EditInMax,
                                 form->ComboBoxVtype2,   form->ComboBoxDataType};
    for (const QWidget* w : expected) {
        // The widget is dereferenced in the message and the key click below, so a lost focus has
        // to end the test here.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), w) << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(DialogBoxes, LimitsCountGbkBytesForTypingAndPaste)
{
    const LimitCase cases[] = {
        {"VarName", &TFormVar::EditVarName, 10}, {"Unit", &TFormVar::EditUnit, 8},
        {"Period", &TFormVar::EditPeriod, 8},    {"InMin", &TFormVar::EditInMin, 11},
        {"InMax", &TFormVar::EditInMax, 11},     {"OutMin", &TFormVar::EditOutMin, 11},
        {"OutMax", &TFormVar::EditOutMax, 11},
    };
    // Eight characters of two bytes each make 16 bytes, more than the largest limit of 11.
    const QString han = QStringLiteral("中文中文中文中文");
    for (const LimitCase& c : cases) {
        GbkLineEdit* edit = form.get()->*c.edit;
        Retype(edit, han);
        // With a limit of 11, five characters use 10 bytes and the sixth does not fit. Typing
        // \"xyz\" then adds just the x, which fills the last byte. With 10 or 8 the characters
        // fill the box exactly and nothing is added.
        EXPECT_EQ(edit->text(), han.left(c.maxBytes / 2)) << c.box;
        Type(edit, "xyz");
        EXPECT_EQ(GbkByteLength(edit->text()), c.maxBytes) << c.box;

        // A paste keeps what fits, also into the middle of a text.
        Retype(edit, "ab");
        // The paste goes between a and b. With a limit of 11, nine bytes are free and four
        // characters use eight of them; the ninth stays empty, because half a character is not
        // inserted.
        edit->setCursorPosition(1);
        Paste(edit, han);
        EXPECT_EQ(edit->text(), "a" + han.left((c.maxBytes - 2) / 2) + "b") << c.box;
        Retype(edit, "");
        Paste(edit, "0123456789abcdef");
        EXPECT_EQ(edit->text(), QString("0123456789abcdef").left(c.maxBytes)) << c.box;
    }
    Choose(form->ComboBoxMagnify, 0);  // scaling off: the limits are stored as they stand
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(form->Result()->InMin().Bytes(), "0123456789a");
}

// A character outside GBK is dropped by itself: from a mixed paste the b still goes in, so each
// box ends with \"ab\".
TEST_F(DialogBoxes, CharactersGbkCannotHoldAreRefusedEverywhere)
{
    for (GbkLineEdit* edit : {form->EditVarName, form->EditPartName, form->EditUnit,
                              form->EditPeriod, form->EditInMin, form->EditInMax, form->EditOutMin,
                              form->EditOutMax}) {
        Retype(edit, "a");
        Type(edit, QStringLiteral("한"));
        Paste(edit, QStringLiteral("😀b한"));
        EXPECT_EQ(edit->text(), "ab") << edit->objectName().toStdString();
    }
    // A refusal does not stick: GBK characters still go in afterwards.
    Retype(form->EditVarName, QStringLiteral("한中"));
    Paste(form->EditVarName, QStringLiteral("😀文"));
    EXPECT_EQ(form->EditVarName->text(), QStringLiteral("中文"));
}

TEST_F(DialogBoxes, AddressTakesDigitsOnlyAndNoMoreThanConvert)
{
    GbkLineEdit* edit = form->EditAddr;
    Retype(edit, "1a-2 3.");
    EXPECT_EQ(edit->text(), "123");
    // From the paste, 4 and the last 5 are taken. The full-width digit is dropped although Unicode
    // counts it as a digit.
    Paste(edit, QStringLiteral("+4x５5"));
    EXPECT_EQ(edit->text(), "12345");
    // Eleven digits are cut to nine, and 999999999 still fits a signed 32-bit integer.
    Retype(edit, "12345678901");
    EXPECT_EQ(edit->text(), "123456789");
}

TEST_F(DialogBoxes, PartNameTakesLettersAndDigitsOnlyHoweverTheyCome)
{
    GbkLineEdit* edit = form->EditPartName;
    Retype(edit, "a-b_c");
    EXPECT_EQ(edit->text(), "abc");
    // Editing keys must pass the character filter, or a wrong letter could not be removed.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "ab");
    Type(edit, QStringLiteral("中 ."));
    EXPECT_EQ(edit->text(), "ab");

    // The filter works on each character of a paste: x, y, z and 9 stay, while the dash, the blank
    // and the Chinese character fall out.
    Paste(edit, QStringLiteral("x-y z中9"));
    EXPECT_EQ(edit->text(), "abxyz9");

    QMimeData mime;
    mime.setText("Q.R\n");
    // A point just inside the right edge, so the dropped text lands behind the last character.
    const QPoint end(edit->width() - 2, edit->height() / 2);
    // A drop arrives the way a real drag does, with the enter event first. Both events point at
    // the same mime object, which has to outlive them.
    QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    EXPECT_EQ(edit->text(), "abxyz9QR");

    // Eight of the ten bytes are in use, so only A and B still fit.
    Paste(edit, "ABCDEFGH");  // 10 bytes at most
    EXPECT_EQ(edit->text(), "abxyz9QRAB");
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(form->Result()->PartName().Bytes(), "abxyz9QRAB");
}

// A type code together with the text the selector must show for it.
struct RawCase {
    unsigned type;
    const char* typeText;
};

TEST_F(DialogTest, CodesWithoutAnItemAreShownAndWrittenBack)
{
    // The selector has items for codes 0 to 2 only. These codes get an extra item for the showing,
    // either a known name or the undefined text with the code in brackets.
    const RawCase cases[] = {{3, "4X（D)  无符号32位"}, {4, "4X（D)  有符号32位"}, {5, "未定义(5)"}, {7, "未定义(7)"}};
    project->Params.PLCVar = 1000;
    project->Params.PLCBVar = 0;
    // Reserved bits and bytes, and bytes behind the NULs, that OK must keep.
    VarRecord& raw = project->VarTable[project->VarCount++];
    // Fills the record with varied bytes, for example 11 at index 0 and 48 at index 1, before the
    // setters put usable values into the fields.
    for (size_t i = 0; i < VarRecord::Size; ++i)
        raw.Bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    for (TextField f : {VarRecord::PartNameField, VarRecord::UnitField, VarRecord::PeriodField, VarRecord::InMaxField,
                        VarRecord::InMinField, VarRecord::OutMaxField, VarRecord::OutMinField})
        raw.SetText(f, Gbk("0"));
    raw.SetText(VarRecord::VarNameField, Gbk("raw"));
    // The first address of the register window 1000~1127, so OK accepts it as it stands.
    raw.SetAddr(1000);
    // From here on, most codes lie beyond their selector's ordinary items: the decimal list ends
    // at 4, and the write list has just 0 and 1.
    raw.SetDecimal(7);
    raw.SetWritable(2);
    raw.SetSafe(0x80);
    raw.SetStore(3);
    raw.SetMagnify(2);
    raw.SetOutType(5);
    Add(1, 1001, "plain");

    auto form = Form(Mode::Modify);
    for (const RawCase& c : cases) {
        raw.SetDataType(c.type);
        // Taken after the type is set, since that is the one field that differs between the cases.
        const std::string before = SlotBytes(0);
        OpenRecord(*form, 0);
        EXPECT_EQ(form->ComboBoxDataType->currentText(), QString::fromUtf8(c.typeText));
        EXPECT_FALSE(form->ComboBoxDecimal->isHidden());  // treated as a register type
        EXPECT_EQ(form->GroupBoxByte->title(), Caption(1000));
        EXPECT_EQ(form->ComboBoxDecimal->currentText(), QStringLiteral("7位小数"));
        // A code without an item is shown as the item it behaves like, with the raw number in
        // brackets, so 2 reads as writable and 128 as enabled.
        EXPECT_EQ(form->ComboBoxWrite->currentText(), QStringLiteral("读写(2)"));
        EXPECT_EQ(form->ComboBoxSafe->currentText(), QStringLiteral("启用(128)"));
        EXPECT_EQ(form->ComboBoxStore->currentText(), QStringLiteral("存储(3)"));
        EXPECT_TRUE(form->EditPeriod->isEnabled());
        EXPECT_FALSE(form->GroupBoxmagnify->isHidden());
        EXPECT_EQ(form->ComboBoxVtype2->currentText(), QStringLiteral("浮点数(5)"));
        Click(form->ButtonOk);
        ASSERT_TRUE(form->Result()) << c.type;
        EXPECT_EQ(BytesOf(*form->Result()), before) << c.type;
    }

    // The extra items belong to that record alone.
    OpenRecord(*form, 1);
    EXPECT_EQ(form->ComboBoxDataType->count(), 3);
    EXPECT_EQ(form->ComboBoxDecimal->count(), 5);
    EXPECT_EQ(form->ComboBoxWrite->count(), 2);
    EXPECT_EQ(form->ComboBoxVtype2->count(), 2);
    Click(form->ButtonCancel);

    // A selector the user changes stores its item's code; the others stay raw.
    OpenRecord(*form, 0);
    Choose(form->ComboBoxWrite, 0);
    Choose(form->ComboBoxDataType, 0);
    Click(form->ButtonOk);
    ASSERT_FALSE(form->Result());  // 1000 lies outside the coil window
    // With the coil start at 0 the window is 0~127. The form is still open with both selector
    // changes in it, so correcting the address is enough.
    Retype(form->EditAddr, "5");
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    const VarRecord& r = *form->Result();
    EXPECT_EQ(r.Writable(), 0);
    EXPECT_EQ(r.DataType(), 0u);
    EXPECT_EQ(r.Decimal(), 0u);  // the coil type reset it
    EXPECT_EQ(r.Safe(), 0x80);
    EXPECT_EQ(r.Magnify(), 2);
    EXPECT_EQ(r.OutType(), 5);
}

// A box nobody edited gives back the bytes it was loaded with, even where they cannot be decoded,
// break the filter or exceed the limit.
TEST_F(DialogTest, TextsLeftAloneKeepTheirBytes)
{
    VarRecord& loaded = Add(1, 0, "v");
    loaded.SetText(VarRecord::VarNameField, Gbk("ab\xFF\x80"));              // not GBK
    loaded.SetText(VarRecord::UnitField, Gbk("\xFE"));                  // a lone lead byte
    loaded.SetText(VarRecord::PartNameField, Gbk("a_b-c.d e0123456789"));  // breaks the filter and the limit

    auto form = Form(Mode::Modify);
    OpenRecord(*form, 0);
    EXPECT_EQ(form->EditPartName->text(), "a_b-c.d e0123456789");
    Retype(form->EditAddr, "3");  // another box edited
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    const VarRecord& r = *form->Result();
    EXPECT_EQ(r.Addr(), 3);
    EXPECT_EQ(r.VarName().Bytes(), "ab\xFF\x80");
    EXPECT_EQ(r.Unit().Bytes(), "\xFE");
    EXPECT_EQ(r.PartName().Bytes(), "a_b-c.d e0123456789");

    // An over-long loaded text can shrink but not grow.
    OpenRecord(*form, 0);
    GbkLineEdit* part = form->EditPartName;
    part->setFocus();
    // Moves the cursor behind the text without selecting it. With a selection, the key would
    // replace text and the growth check would prove nothing.
    part->end(false);
    QTest::keyClick(part, Qt::Key_X);
    EXPECT_EQ(part->text(), "a_b-c.d e0123456789");
    // Takes the text from 19 to 18 bytes. That is still above the limit of 10, yet it is allowed
    // and accepted by OK.
    QTest::keyClick(part, Qt::Key_Backspace);
    EXPECT_EQ(part->text(), "a_b-c.d e012345678");
    Click(form->ButtonOk);
    ASSERT_TRUE(form->Result());
    EXPECT_EQ(form->Result()->PartName().Bytes(), "a_b-c.d e012345678");
}

} // namespace
