#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "MainWindowFixture.h"
#include "TFormSeries.h"

namespace {

// The window shown and active, so that clicks and the list's keys reach it as a
// user's would.
class BulkEditTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (int i = 0; i < 8; ++i)
            AddVariable(1, static_cast<uint16_t>(i), "v" + std::to_string(i));
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->ui.ListView1->setFocus();
    }

    // A click on a row as the list shows it now, with the given keys held.
    void ClickRow(int visibleRow, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QModelIndex index = form->ui.ListView1->model()->index(visibleRow, 3);
        form->ui.ListView1->scrollTo(index);
        QTest::mouseClick(form->ui.ListView1->viewport(), Qt::LeftButton, keys,
                          form->ui.ListView1->visualRect(index).center());
    }

    void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier) { QTest::keyClick(form->ui.ListView1, Qt::Key(key), keys); }

    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < project->VarCount; ++i)
            names << QString::fromStdString(project->Record(i).VarName().Bytes());
        return names;
    }

    bool AsksOnClose()
    {
        prompter.Log.clear();
        prompter.SaveAnswers = {Prompter::SaveChoice::Cancel};
        QCloseEvent close;
        QCoreApplication::sendEvent(form.get(), &close);
        return !prompter.Log.empty();
    }
};

TEST_F(BulkEditTest, DeletesSeveralRowsAfterAskingAndTakesItBack)
{
    const std::string before = ProjectImage(*project);
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    ClickRow(4, Qt::ControlModifier);
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{1, 3, 4}));

    Key(Qt::Key_Delete);  // answered no
    EXPECT_EQ(prompter.Last().Kind, "confirm");
    EXPECT_EQ(prompter.Last().Text, U("确定删除选中的 3 个变量？"));
    EXPECT_EQ(project->VarCount, 8);

    prompter.ConfirmAnswers = {true};
    form->ui.ButtonDel->click();
    EXPECT_EQ(Names(), QStringList({"v0", "v2", "v5", "v6", "v7"}));
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(Cell(2, 3), "v5");
    // The row after the removed ones is selected: a second Delete acts on what is seen selected.
    EXPECT_EQ(form->SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(form->ui.NUndo->text(), U("撤销 删除 3 个变量"));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ProjectImage(*project), before);
    EXPECT_EQ(Cell(3, 3), "v3");
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(form->ui.NRedo->text(), U("重做 删除 3 个变量"));

    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList({"v0", "v2", "v5", "v6", "v7"}));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
    EXPECT_EQ(project->VarCount, 5);
}

TEST_F(BulkEditTest, CopiedRowsPasteAfterTheCurrentRowThroughTheTableChecks)
{
    ClickRow(1);
    ClickRow(2, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    QString text = QGuiApplication::clipboard()->text();
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(U("变量地址\t本地数据类型\t小数位数\t变量名称")));
    EXPECT_TRUE(lines[1].startsWith(U("4X(D)1\t无符号16位\t0\tv1\tv1\t")));

    // Pasted as they are, the names are taken: every row is refused, nothing changes.
    const std::string before = ProjectImage(*project);
    ClickRow(5);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(prompter.Last().Kind, "report");
    EXPECT_TRUE(prompter.Last().Caption.contains(U("第 2 行"))) << prompter.Last().Caption.toStdString();
    EXPECT_TRUE(prompter.Last().Caption.contains(U("第 3 行")));
    EXPECT_EQ(ProjectImage(*project), before);

    // Renamed as in a spreadsheet, but with a row outside the register window.
    text.replace(U("\tv1\tv1\t"), U("\tw1\tw1\t")).replace(U("\tv2\tv2\t"), U("\tw2\tw2\t"));
    QGuiApplication::clipboard()->setText(text + U("4X(D)500\t无符号16位\t0\tfar\tfar\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(prompter.Last().Kind, "report");
    EXPECT_TRUE(prompter.Last().Caption.contains(U("第 4 行")));
    EXPECT_FALSE(prompter.Last().Caption.contains(U("第 2 行")));
    EXPECT_EQ(ProjectImage(*project), before);

    // Without the header line the cells stand in the table file's order.
    QGuiApplication::clipboard()->setText(text.section(QLatin1Char('\n'), 1));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList({"v0", "v1", "v2", "v3", "v4", "v5", "w1", "w2", "v6", "v7"}));
    EXPECT_EQ(Cell(6, 3), "w1");
    EXPECT_EQ(Cell(7, 0), "4X(D)2");
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{6, 7}));
    EXPECT_EQ(form->ui.NUndo->text(), U("撤销 粘贴 2 个变量"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ProjectImage(*project), before);

    // A cut row goes to the clipboard and can be put back elsewhere.
    ClickRow(0);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Names().front(), "v1");
    ClickRow(6);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList({"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v0"}));
}

TEST_F(BulkEditTest, FilteredRowsEditTheirOwnRecords)
{
    QTest::keyClicks(form->ui.EditFilter, "V6");  // any column, any case
    EXPECT_TRUE(form->ui.EditFilter->isClearButtonEnabled());  // made with the first text
    EXPECT_EQ(form->ListFilter->rowCount(), 1);
    EXPECT_EQ(form->ui.LabelFilterCount->text(), U("显示 1 / 8 个变量"));
    EXPECT_FALSE(form->ui.NMoveUp->isEnabled());

    form->ui.ListView1->setFocus();
    ClickRow(0);
    formModify.OnShow = [](VarRecord& r, int) {
        r.SetText(VarRecord::UnitField, Gbk("kPa"));
        return true;
    };
    Key(Qt::Key_F2);
    EXPECT_EQ(project->SelectedIndex, 6);
    EXPECT_EQ(project->VarTable[6].Unit().Bytes(), "kPa");
    EXPECT_EQ(project->VarTable[5].Unit().Bytes(), "");
    EXPECT_EQ(Cell(6, 5), "kPa");

    form->ui.EditFilter->clear();
    EXPECT_EQ(form->ui.LabelFilterCount->text(), U("显示 8 / 8 个变量"));
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{6}));
}

// "显示 n / N 个变量" follows every change of the table, also one the filter
// hides and one the undo history makes.
TEST_F(BulkEditTest, FilterCountFollowsEveryChange)
{
    const auto count = [this] { return form->ui.LabelFilterCount->text(); };
    ClickRow(7);
    Key(Qt::Key_Delete);
    EXPECT_EQ(count(), U("显示 7 / 7 个变量"));
    ClickRow(0);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(count(), U("显示 6 / 6 个变量"));
    form->UndoStack->undo();
    form->UndoStack->undo();
    EXPECT_EQ(count(), U("显示 8 / 8 个变量"));

    QTest::keyClicks(form->ui.EditFilter, "v6");
    EXPECT_EQ(count(), U("显示 1 / 8 个变量"));
    AddVariable(1, 20, "hidden");  // not shown under the filter
    EXPECT_EQ(count(), U("显示 1 / 9 个变量"));
    form->UndoStack->undo();
    EXPECT_EQ(count(), U("显示 1 / 8 个变量"));
    form->UndoStack->redo();
    EXPECT_EQ(count(), U("显示 1 / 9 个变量"));
    form->ui.ListView1->setFocus();
    ClickRow(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(count(), U("显示 0 / 8 个变量"));
}

// The list's right-click menu holds the entries of the menu 编辑, in its order.
TEST_F(BulkEditTest, ContextMenuHoldsTheEditMenusEntries)
{
    const auto texts = [](const QList<QAction*>& actions) {
        QStringList list;
        for (const QAction* a : actions)
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    EXPECT_EQ(form->ui.ListView1->contextMenuPolicy(), Qt::ActionsContextMenu);
    // All of 编辑 but the entry that moves the focus to the filter box.
    QList<QAction*> edit = form->ui.NEdit->actions();
    ASSERT_EQ(edit.takeLast(), form->ui.NFilter);
    ASSERT_TRUE(edit.takeLast()->isSeparator());
    EXPECT_EQ(texts(form->ui.ListView1->actions()), texts(edit));
    EXPECT_TRUE(form->ui.ListView1->actions().contains(form->ui.NUndo));
    EXPECT_TRUE(form->ui.ListView1->actions().contains(form->ui.NRedo));
}

TEST_F(BulkEditTest, RowsMoveUpAndDownAndStopAtTheEnds)
{
    const int steps = form->UndoStack->count();
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    EXPECT_FALSE(form->ui.NMoveUp->isEnabled());
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Names(), QStringList({"v1", "v0", "v3", "v2", "v4", "v5", "v6", "v7"}));
    EXPECT_EQ(Cell(3, 3), "v2");
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{1, 3}));
    Key(Qt::Key_Up, Qt::ControlModifier);
    Key(Qt::Key_Up, Qt::ControlModifier);  // at the top: nothing moves
    EXPECT_EQ(Names(), QStringList({"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7"}));
    EXPECT_EQ(form->UndoStack->count(), steps + 2);
}

TEST_F(BulkEditTest, SeriesFollowsTheCurrentVariable)
{
    project->VarTable[2].SetText(VarRecord::VarNameField, Gbk("T"));
    project->VarTable[2].SetText(VarRecord::PartNameField, Gbk("D2"));
    ClickRow(2);
    QString verdict;
    int previewRows = 0;
    // Typed into the dialog while it is open, as a user would.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormSeries*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SpinStep->value(), 1);
        dialog->SpinCount->setValue(200);  // reaches past the window's 127
        EXPECT_FALSE(dialog->ButtonOk->isEnabled());
        EXPECT_TRUE(dialog->LabelVerdict->text().contains(U("第 126 个变量"))) << dialog->LabelVerdict->text().toStdString();
        dialog->SpinCount->setValue(3);
        dialog->SpinStep->setValue(10);
        verdict = dialog->LabelVerdict->text();
        previewRows = dialog->TablePreview->rowCount();
        dialog->ButtonOk->click();
    });
    form->ui.NSeries->trigger();
    EXPECT_EQ(verdict, U("将创建 3 个变量"));
    EXPECT_EQ(previewRows, 3);
    EXPECT_EQ(Names(), QStringList({"v0", "v1", "T", "T1", "T2", "T3", "v3", "v4", "v5", "v6", "v7"}));
    EXPECT_EQ(project->VarTable[5].PartName().Bytes(), "D32");
    EXPECT_EQ(Cell(5, 0), "4X(D)32");
    EXPECT_EQ(form->ui.NUndo->text(), U("撤销 批量添加 3 个变量"));
}

// Each showing of the series dialog, answered by the next of answers in turn.
void AnswerSeries(std::vector<std::function<void(TFormSeries&)>>& answers)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &answers] {
        auto* dialog = qobject_cast<TFormSeries*>(QApplication::activeModalWidget());
        // Typed only once the dialog has the keyboard, as a user types: keys
        // before its activation reach no focused box.
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow() || dialog->property("answered").toBool())
            return;
        if (answers.empty()) {
            poll->deleteLater();
            return;
        }
        dialog->setProperty("answered", true);
        const auto answer = answers.front();
        answers.erase(answers.begin());
        answer(*dialog);
        // An answer that left the dialog open would leave the test waiting for ever.
        if (dialog->isVisible())
            dialog->reject();
        dialog->setProperty("answered", false);
        if (answers.empty())
            poll->deleteLater();
    });
    poll->start();
}

TEST_F(BulkEditTest, SeriesCountTakesTheTypedDigitsAtEveryShowing)
{
    ClickRow(7);
    std::vector<std::function<void(TFormSeries&)>> answers = {
        [](TFormSeries& d) {
            QTest::keyClicks(d.focusWidget(), QStringLiteral("2"));
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(d.focusWidget(), QStringLiteral("5"));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        },
    };
    AnswerSeries(answers);
    Key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(answers.empty());
    EXPECT_EQ(Names().mid(8), QStringList({"v8", "v9"}));
    EXPECT_EQ(Cell(9, 0), "4X(D)17");

    QString focusClass;
    QApplication::setActiveWindow(form.get());  // as the window system gives it back
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ClickRow(9);
    answers = {[&](TFormSeries& d) {
        focusClass = d.focusWidget() ? d.focusWidget()->metaObject()->className() : "";
        QTest::keyClicks(d.focusWidget(), QStringLiteral("3"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    }};
    AnswerSeries(answers);
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Names().mid(10), QStringList({"v10", "v11", "v12"})) << "focus was in " << focusClass.toStdString();
}

// A run through the second register of a 32-bit variable: marked, and added when the user says so.
TEST_F(BulkEditTest, SeriesOverAThirtyTwoBitRegisterAsksFirst)
{
    AddVariable(3, 20, "total");  // registers 20 and 21
    ClickRow(7);
    QString verdict;
    QStringList marked;
    const auto fill = [&](TFormSeries& d) {
        d.SpinCount->setValue(15);  // 8..22
        verdict = d.LabelVerdict->text();
        marked.clear();
        for (int r = 0; r < d.TablePreview->rowCount(); ++r)
            if (!d.TablePreview->item(r, 0)->toolTip().isEmpty())
                marked << d.TablePreview->item(r, 0)->text();
        d.ButtonOk->click();
    };
    std::vector<std::function<void(TFormSeries&)>> answers = {fill, [](TFormSeries& d) { d.reject(); }};
    AnswerSeries(answers);
    const std::string before = ProjectImage(*project);
    form->ui.NSeries->trigger();
    ASSERT_TRUE(answers.empty());
    EXPECT_EQ(marked, QStringList({"4X(D)20", "4X(D)21"}));
    EXPECT_EQ(verdict, U("将创建 15 个变量；其中 2 个与 32 位变量占用同一寄存器（已标出）"));
    ASSERT_EQ(prompter.Last().Kind, "confirm");
    EXPECT_EQ(prompter.Last().Text, U("2 个新变量与 32 位变量占用同一寄存器，仍然添加吗？"));
    EXPECT_EQ(ProjectImage(*project), before) << "no: back to the dialog, then cancelled";

    prompter.ConfirmAnswers = {true};
    answers = {fill};
    AnswerSeries(answers);
    form->ui.NSeries->trigger();
    EXPECT_EQ(project->VarCount, 9 + 15);

    // A run of 32-bit values at step 1 overlaps itself; 16-bit ones on one register do not.
    Project p;
    VarRecord wide;
    wide.SetDataType(4);
    std::vector<VarRecord> run(3, wide);
    for (int i = 0; i < 3; ++i)
        run[static_cast<size_t>(i)].SetAddr(static_cast<uint16_t>(10 + i));
    EXPECT_EQ(SeriesOverlaps(p, run), (std::vector<int>{0, 1, 2}));
    VarRecord narrow;
    narrow.SetDataType(1);
    narrow.SetAddr(10);
    EXPECT_TRUE(SeriesOverlaps(p, {narrow, narrow}).empty());
    run[1].SetAddr(12);
    run[2].SetAddr(14);
    EXPECT_EQ(SeriesOverlaps(p, {run[0], narrow, run[1]}), (std::vector<int>{0, 1})) << "a 16-bit one on a 32-bit's register";
}

TEST_F(BulkEditTest, SeriesRefusesTextsLongerThanTheEditorTakes)
{
    // A project file may hold a unit longer than the editor's box; the run does not copy it.
    project->VarTable[2].SetText(VarRecord::VarNameField, Gbk("T"));
    project->VarTable[2].SetText(VarRecord::UnitField, Gbk("123456789"));
    const std::string before = ProjectImage(*project);
    ClickRow(2);
    QString verdict;
    bool okEnabled = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFormSeries*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SpinCount->setValue(2);
        verdict = dialog->LabelVerdict->text();
        okEnabled = dialog->ButtonOk->isEnabled();
        dialog->reject();
    });
    form->ui.NSeries->trigger();
    EXPECT_TRUE(verdict.contains(U("的变量单位超过 8 字节"))) << verdict.toStdString();
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(ProjectImage(*project), before);
}

TEST_F(BulkEditTest, DraggedRowsMoveTogetherAsOneStep)
{
    const std::string before = ProjectImage(*project);
    QAbstractItemModel* shown = form->ui.ListView1->model();
    std::unique_ptr<QMimeData> dragged(shown->mimeData({shown->index(1, 0), shown->index(1, 3), shown->index(4, 0)}));
    ASSERT_TRUE(shown->dropMimeData(dragged.get(), Qt::MoveAction, 7, 0, {}));  // before the last row
    EXPECT_EQ(Names(), QStringList({"v0", "v2", "v3", "v5", "v6", "v1", "v4", "v7"}));
    EXPECT_EQ(Cell(5, 3), "v1");
    EXPECT_EQ(form->SelectedRows(), (std::vector<int>{5, 6}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ProjectImage(*project), before);

    // Rows of another list carry nothing this one can move.
    VarListModel other;
    other.SetRows({RowCells{}, RowCells{}});
    std::unique_ptr<QMimeData> foreign(other.mimeData({other.index(0, 0)}));
    EXPECT_FALSE(shown->dropMimeData(foreign.get(), Qt::MoveAction, 3, 0, {}));
    EXPECT_EQ(ProjectImage(*project), before);
}

TEST_F(BulkEditTest, UnsavedStateFollowsTheHistory)
{
    form->UndoStack->setClean();
    EXPECT_FALSE(AsksOnClose());
    ClickRow(7);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(AsksOnClose());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(AsksOnClose());  // back where it was saved
    Key(Qt::Key_Y, Qt::ControlModifier);

    const QString path = QDir::temp().filePath(QStringLiteral("bulk-undo-%1.cloud2").arg(QCoreApplication::applicationPid()));
    prompter.FileAnswers = {path};
    form->ui.NSave->trigger();
    EXPECT_FALSE(AsksOnClose());
    Key(Qt::Key_Z, Qt::ControlModifier);  // saving keeps the history
    EXPECT_EQ(project->VarCount, 8);
    EXPECT_TRUE(AsksOnClose());
    QFile::remove(path);
}

} // namespace
