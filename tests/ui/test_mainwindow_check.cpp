// 工具 → 检查项目 and the check before a download and a cloud export.
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "ProblemListDialog.h"

namespace {

class CheckWindowTest : public FakeDeviceWindowTest {
protected:
    QStringList Lines() const
    {
        QStringList lines;
        for (const ProblemListLine& l : prompter.LastProblems)
            lines << QStringList{l.Error ? U("错误") : U("警告"), l.Row, l.Name, l.Column}.join(QLatin1Char(' '));
        return lines;
    }
};

TEST_F(CheckWindowTest, TheMenuListsEveryProblemAndADoubleClickGoesThere)
{
    form->ui.NCheck->trigger();
    EXPECT_EQ(prompter.Kinds(), QStringList({"message"}));
    EXPECT_EQ(prompter.Last().Text, U("检查完毕，没有发现问题。"));

    AddVariable(1, 5, "D5");
    AddVariable(1, 5, "D6");     // the same register
    AddVariable(0, 500, "M1");   // outside the coil window
    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.EditPLCAddr->setText("0");
    EXPECT_EQ(form->ui.NCheck->shortcut(), QKeySequence(Qt::Key_F7));

    prompter.ProblemAnswers = {{ProblemListAnswer::GoTo, 2}};
    form->ui.NCheck->trigger();
    EXPECT_TRUE(prompter.LastProceed.isEmpty());
    EXPECT_EQ(Lines(), QStringList({U("错误 3 M1 变量地址"), U("警告 - ") + QString() + U(" PLC MODBUS-RTU站号"),
                                    U("警告 2 D6 变量地址")}));
    EXPECT_TRUE(prompter.Last().Text.startsWith(U("检查完毕：1 个错误，2 个警告。")));
    // The variable's line selects it on the list's page.
    EXPECT_EQ(form->ui.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->SelectedRows(), std::vector<int>({1}));

    // A device parameter's line takes its box on 通讯设置及下载.
    prompter.ProblemAnswers = {{ProblemListAnswer::GoTo, 1}};
    form->ui.NCheck->trigger();
    EXPECT_EQ(form->ui.PageControl1->currentIndex(), 1);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    prompter.ProblemAnswers = {{ProblemListAnswer::GoTo, 1}};
    form->ui.NCheck->trigger();
    EXPECT_EQ(QApplication::focusWidget(), form->ui.EditPLCAddr);
}

// With an error the list offers no download and nothing is sent; with warnings
// only, 取消 sends nothing and 仍然下载 downloads.
TEST_F(CheckWindowTest, TheDownloadShowsTheListFirst)
{
    AddVariable(1, 5, "D5");
    fake().IsOpen = true;
    fake().Default = {{1, "OK\r\n"}};
    project->Record(0).SetText(VarRecord::PartNameField, Gbk(""));
    form->ui.PageControl1->setCurrentIndex(1);

    prompter.ProblemAnswers = {{ProblemListAnswer::Closed, -1}};
    form->ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Kinds(), QStringList({"problems"}));
    EXPECT_EQ(prompter.LastProceed, U("仍然下载"));
    EXPECT_EQ(prompter.Last().Text, U("项目有警告，仍然下载吗？"));
    EXPECT_TRUE(fake().Written.empty());

    form->ui.EditPLCVar->setText("100");  // D5 now outside its window
    form->ui.ButtonDownload->click();
    EXPECT_TRUE(prompter.LastProceed.isEmpty());
    EXPECT_EQ(prompter.Last().Text, U("项目有错误，请先修改："));
    EXPECT_TRUE(prompter.LastProblems[0].Error);
    EXPECT_TRUE(fake().Written.empty());

    // A start typed beyond 16 bits is checked whole, as the commit checks it.
    form->ui.EditPLCVar->setText("65541");  // stored as 5
    form->ui.ButtonDownload->click();
    ASSERT_FALSE(prompter.LastProblems.isEmpty());
    EXPECT_TRUE(prompter.LastProblems[0].Error);
    EXPECT_TRUE(fake().Written.empty());

    form->ui.EditPLCVar->setText("0");
    prompter.ProblemAnswers = {{ProblemListAnswer::Proceed, -1}};
    form->ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Last().Text, U("下载成功！"));
    EXPECT_EQ(fake().Written.size(), 8u);
}

// The cloud file lists each variable by its link name: empty and repeated ones
// are said before the file is asked for.
TEST_F(CheckWindowTest, TheCloudExportWarnsAboutLinkNames)
{
    AddVariable(1, 5, "D5");
    AddVariable(1, 6, "D6");
    project->Record(1).SetText(VarRecord::PartNameField, Gbk("D5"));
    prompter.ProblemAnswers = {{ProblemListAnswer::Closed, -1}};
    form->NExportClick();
    EXPECT_EQ(prompter.Kinds(), QStringList({"problems"}));
    EXPECT_EQ(prompter.LastProceed, U("仍然导出"));
    EXPECT_EQ(Lines(), QStringList({U("警告 2 D6 对接名称")}));

    prompter.Log.clear();
    prompter.ProblemAnswers = {{ProblemListAnswer::Proceed, -1}};
    form->NExportClick();  // the file dialog, cancelled
    EXPECT_EQ(prompter.Kinds(), QStringList({"problems", "save"}));
}

// The dialog itself: 取消 is the default, a double-click answers with its line.
TEST_F(CheckWindowTest, TheListDialogDefaultsToCancel)
{
    const QList<ProblemListLine> lines = {{false, "1", "a", U("对接名称"), "x"}, {false, "2", "b", U("对接名称"), "y"}};
    ProblemListDialog dialog(U("项目有警告，仍然下载吗？"), lines, U("仍然下载"));
    ASSERT_TRUE(dialog.ButtonProceed);
    EXPECT_TRUE(dialog.ButtonClose->isDefault());
    EXPECT_FALSE(dialog.ButtonProceed->isDefault());
    EXPECT_EQ(dialog.List->topLevelItemCount(), 2);
    emit dialog.List->itemDoubleClicked(dialog.List->topLevelItem(1), 0);
    EXPECT_EQ(dialog.Answer().Answer, ProblemListAnswer::GoTo);
    EXPECT_EQ(dialog.Answer().Line, 1);

    ProblemListDialog plain(U("检查完毕"), lines, {});
    EXPECT_EQ(plain.ButtonProceed, nullptr);
    plain.ButtonClose->click();
    EXPECT_EQ(plain.Answer().Answer, ProblemListAnswer::Closed);
}

} // namespace
