// The window against the device simulator, over a real pseudo-terminal with the
// Qt serial transport and the window's own waiter.
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "CaseName.h"
#include "GuiWaiter.h"
#include "MainWindowFixture.h"
#include "PortComboBox.h"
#include "SerialTransport.h"
#include "SimProcess.h"

namespace {

class WindowWithSimulatorTest : public testing::Test {
protected:
    void Start(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--log", LogPath().toStdString()});
        sim = std::make_unique<SimProcess>(args);
        ASSERT_FALSE(sim->Path.empty());
        form = std::make_unique<TFormMain>(*project, prompter, transport, waiter);
        form->SetEditors(editor, editor);
        form->ui.ComboBoxDownCom->setEditText(QString::fromStdString(sim->Path));
        form->ui.ButtonOpen->click();
        ASSERT_TRUE(transport.Active());
    }

    QString LogPath() const { return dir.filePath(QStringLiteral("sim.log")); }
    QByteArray Log() const
    {
        QFile f(LogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<Project> project = std::make_unique<Project>();
    FakePrompter prompter;
    SerialTransport transport;
    GuiWaiter waiter;
    ScriptedEditor editor;
    std::unique_ptr<TFormMain> form;
};

// A colleague's sheet: an empty link name, a repeated one, a register inside a
// 32-bit variable. The download lists the three first; cancelled, the device
// gets nothing. 仍然下载 sends it, and the device's refusal of the empty link
// name is told with its variable.
TEST_F(WindowWithSimulatorTest, DownloadListsTheWarningsAndSendsNothingWhenCancelled)
{
    Start({});
    const auto add = [&](unsigned type, uint16_t addr, const char* name, const char* part) {
        VarRecord& r = project->VarTable[project->VarCount++];
        r.SetDataType(type);
        r.SetAddr(addr);
        r.SetText(VarRecord::VarNameField, Gbk(name));
        r.SetText(VarRecord::PartNameField, Gbk(part));
    };
    add(0, 1, "valve", "");
    add(1, 10, "wide", "D10");
    add(1, 11, "inside", "D10");
    project->VarTable[1].SetDataType(3);
    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.EditAddr->setText("192.0.2.7");
    form->ui.EditPort->setText("1811");
    form->ui.EditDeviceID->setText("dev");

    prompter.ProblemAnswers = {{ProblemListAnswer::Closed, -1}};
    form->ui.ButtonDownload->click();
    ASSERT_EQ(prompter.Kinds(), QStringList({"problems"}));
    EXPECT_EQ(prompter.LastProceed, U("仍然下载"));
    EXPECT_EQ(prompter.Last().Caption,
              U("1\tvalve\t对接名称\t对接名称为空，设备和云平台无法识别这个变量\n"
                "3\tinside\t变量地址\t与第 2 行变量“wide”占用同一个寄存器（32 位变量占两个寄存器）\n"
                "3\tinside\t对接名称\t对接名称“D10”与第 2 行变量“wide”的相同，云平台无法区分这两个变量"));
    QTest::qWait(300);
    EXPECT_EQ(Log(), QByteArray());
    EXPECT_TRUE(form->ui.ProgressBar1->isHidden());

    prompter.ProblemAnswers = {{ProblemListAnswer::Proceed, -1}};
    form->ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Last().Text, U("下载失败！\n第 8/10 条命令 AT+SETBVAR@2,,0（第 1 行变量“valve”，对接名称为空）："
                                      "设备拒绝（返回 ERROR）"));
    EXPECT_TRUE(Log().startsWith("AT+CLRVAR?\n")) << Log().toStdString();
    EXPECT_TRUE(Log().endsWith("AT+SETBADDR@0,0\nAT+SETBVAR@2,,0\nAT+SETBVAR@2,,0\nAT+SETBVAR@2,,0\n"))
        << Log().toStdString();
}

TEST_F(WindowWithSimulatorTest, EntersDownloadsAndQueries)
{
    Start({});
    VarRecord& r = project->VarTable[0];
    r.SetDataType(1);
    r.SetAddr(105);
    r.SetText(VarRecord::VarNameField, Gbk("T"));
    r.SetText(VarRecord::PartNameField, Gbk("D5"));
    project->VarCount = 1;

    form->ui.Button1->click();
    EXPECT_EQ(prompter.Last().Text, U("成功进入配置模式！"));

    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.EditPLCAddr->setText("1");
    form->ui.EditPLCVar->setText("100");
    form->ui.EditAddr->setText("192.0.2.7");
    form->ui.EditPort->setText("1811");
    form->ui.EditDeviceID->setText("dev");
    form->ui.EditPsw->setText("key");
    form->ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Last().Text, U("下载成功！"));
    EXPECT_TRUE(form->ui.ProgressBar1->isHidden());
    EXPECT_EQ(Log().toStdString(), std::string("+++++\n"
                                "AT+CLRVAR?\n"
                                "AT+DSCADDR@192.0.2.7,1811,dev,key,20\n"
                                "AT+DTUID@dev\n"
                                "AT+UARTCFG@9600,8,0,1,120,0,2\n"
                                "AT+HEARTIME@6\n"
                                "AT+PLCFG@100,1\n"  // the design station, committed when the port opened
                                "AT+SETBADDR@0,0\n"
                                "AT+SETVAR@6,D5,0\n"));

    form->ui.ButtonReadStrong->click();
    EXPECT_TRUE(form->ui.RichEdit1->toPlainText().contains("+CSQ:"));
}

// A second window typing a link to the open terminal is told the port is in use.
TEST_F(WindowWithSimulatorTest, PortOpenUnderAnotherNameIsInUse)
{
    const QString link = dir.filePath(QStringLiteral("dtu"));
    Start({"--link", link.toStdString()});
    auto otherProject = std::make_unique<Project>();
    FakePrompter otherPrompter;
    SerialTransport otherTransport;
    TFormMain other(*otherProject, otherPrompter, otherTransport, waiter);
    other.ui.ComboBoxDownCom->setEditText(link);
    other.ui.ButtonOpen->click();
    EXPECT_FALSE(otherTransport.Active());
    ASSERT_FALSE(otherPrompter.Log.empty());
    EXPECT_EQ(otherPrompter.Last().Text, U("串行口:“") + link + U("”- 不能打开串行口(拒绝访问，或端口已被占用)"));
    EXPECT_TRUE(transport.Active());
}

TEST_F(WindowWithSimulatorTest, DeviceVanishingClosesThePort)
{
    Start({});
    form->Timer1Timer();
    EXPECT_EQ(form->ui.ButtonOpen->text(), U("关闭串口"));
    sim->Stop(SIGKILL);
    form->ui.Button1->click();  // gives up on the dead port instead of waiting six seconds
    QCoreApplication::processEvents();
    form->Timer1Timer();
    EXPECT_FALSE(transport.Active());
    EXPECT_EQ(form->ui.ButtonOpen->text(), U("打开串口"));
    ASSERT_GE(prompter.Log.size(), 2u);
    EXPECT_EQ(prompter.Log[prompter.Log.size() - 2].Text, U("进入配置模式失败！可能设备已经进入配置模式，或重启设备再试！"));
    // Then, once, what became of the port.
    EXPECT_EQ(prompter.Last().Text, U("串口已断开：") + QString::fromStdString(sim->Path));
    const size_t told = prompter.Log.size();
    form->Timer1Timer();
    EXPECT_EQ(prompter.Log.size(), told);
}

// A download that fails says which command and why, and the reply area shows what
// came last instead of an earlier reply.
struct FailureCase {
    const char* Name;
    std::vector<std::string> Sim;
    bool Fast;
    const char* Detail;  // the second line of the box
    const char* Reply;   // the reply area after it
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DownloadFailureTest : public WindowWithSimulatorTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailureTest, BoxNamesTheCommandAndTheCause)
{
    const FailureCase& c = GetParam();
    Start(c.Sim);
    form->ui.PageControl1->setCurrentIndex(1);
    form->ui.EditDeviceID->setText("dev");
    form->ui.EditPsw->setText("s3cret");
    form->ui.CheckFastDownload->setChecked(c.Fast);
    form->ui.RichEdit1->setPlainText("OK");
    form->ui.ButtonDownload->click();
    QTest::qWait(300);  // a few ticks of the port timer
    QStringList boxes;
    for (const auto& shown : prompter.Log)
        if (shown.Kind != "problems")  // the check's list (no server here), answered 仍然下载
            boxes << shown.Text;
    // A port that went away is named, as its own notice names it.
    EXPECT_TRUE(boxes.contains(U("下载失败！\n") + U(c.Detail).replace(QStringLiteral("%1"), QString::fromStdString(sim->Path))))
        << boxes.join('|').toStdString();
    EXPECT_EQ(boxes.size(), 1) << "one box for one failure: " << boxes.join('|').toStdString();
    EXPECT_EQ(form->ui.RichEdit1->toPlainText().trimmed(), U(c.Reply));
    EXPECT_TRUE(form->ui.ProgressBar1->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DownloadFailureTest,
    testing::Values(
        FailureCase{"refused", {"--refuse", "AT+DSCADDR@"}, false,
                    "第 2/7 条命令 AT+DSCADDR@,,dev,***,20：设备拒绝（返回 ERROR）", "ERROR"},
        FailureCase{"refused_fast", {"--refuse", "AT+DTUID@"}, true, "第 3/7 条命令 AT+DTUID@dev：设备拒绝（返回 ERROR）",
                    "ERROR"},
        FailureCase{"no_answer", {"--silent"}, false, "第 1/7 条命令 AT+CLRVAR?：发送三次均无应答", ""},
        FailureCase{"port_closed", {"--vanish-after", "4"}, false,
                    "第 4/7 条命令 AT+UARTCFG@9600,8,0,1,120,0,2：串口已断开：%1", ""}),
    CaseName());

// A click on the download button while it runs: the command in flight is the last.
TEST_F(WindowWithSimulatorTest, StopEndsTheDownloadAfterTheCommandInFlight)
{
    Start({"--delay", "100"});
    for (int i = 0; i < 10; ++i) {
        VarRecord& r = project->Record(i);
        r.SetDataType(1);
        r.SetAddr(static_cast<uint16_t>(i));
        r.SetText(VarRecord::VarNameField, Gbk("v" + std::to_string(i)));
        r.SetText(VarRecord::PartNameField, Gbk("D" + std::to_string(i)));
    }
    project->VarCount = 10;
    form->show();
    form->ui.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QString caption;
    QTimer::singleShot(1000, form.get(), [&] {
        caption = form->ui.ButtonDownload->text();
        const QPoint at = form->ui.ButtonDownload->mapTo(form.get(), form->ui.ButtonDownload->rect().center());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
    });
    form->ui.ButtonDownload->click();
    EXPECT_EQ(caption, U("停止下载"));
    const QString text = prompter.Last().Text;
    ASSERT_TRUE(text.startsWith(U("下载已停止\n设备已接受 "))) << text.toStdString();
    const int accepted = text.section(' ', 1, 1).toInt();
    EXPECT_GE(accepted, 3);
    EXPECT_LT(accepted, 17);
    EXPECT_EQ(text, U("下载已停止\n设备已接受 %1 条命令（共 17 条）").arg(accepted));
    QCoreApplication::processEvents();
    QThread::msleep(400);  // anything sent after the stop would be logged by now
    EXPECT_EQ(Log().count('\n'), accepted);
    EXPECT_EQ(form->ui.ButtonDownload->text(), U("下载配置"));
}

} // namespace
