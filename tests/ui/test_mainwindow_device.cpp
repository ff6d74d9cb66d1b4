/*
 * Drives the main window's port and device commands against a fake transport, a scripted prompter
 * and a recording waiter. A test sets the ports and replies the fake offers, presses buttons or
 * calls the window's handlers, then checks the bytes written, the boxes logged and the state of
 * the widgets. A command runs to its end inside the click that starts it, so whatever must happen
 * halfway is injected through the progress bar's valueChanged signal, the prompter's OnMessage or
 * the fake's read counter. Tests that depend on the port timer tick it themselves with
 * Timer1Timer.
 */
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "PortComboBox.h"

namespace {

// Adds port selection and a ready-made download to the fake-device fixture. The tests share the
// window, project, prompter and transport of the base, so a test with several rounds must clear
// the logs and rules it checks between them.
class DeviceCommandsTest : public FakeDeviceWindowTest {
protected:
    // The base goes first, since the fake's log is used here. Sharing that log puts the waits in
    // one sequence with the transport's calls, which lets a test count entries such as "wait 20 0"
    // beside "open" and "write".
    void SetUp() override
    {
        FakeDeviceWindowTest::SetUp();
        waiter.SharedLog = &fake().Log;
    }

    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < form->ui.ComboBoxDownCom->count(); ++i)
            items << form->ui.ComboBoxDownCom->itemText(i);
        return items;
    }

    // Follows the order of a user's choice: opening the list fills it, and only then does the
    // index exist to be selected. The change handler is called directly and swaps the shown names
    // for the friendly ones. The index counts from 0, so 35 picks the 36th port.
    void ChoosePort(int index)
    {
        form->ComboBoxDownComDropDown();
        form->ui.ComboBoxDownCom->setCurrentIndex(index);
        form->ComboBoxDownComChange();
    }

    // Five variables (12 commands) to an open port that accepts every one, with the
    // window shown on its download page, for what the window system delivers.
    void ShowFiveVariablesOnTheDownloadPage()
    {
        // Addresses 0 to 4 under different names, so the check before the download has no problem
        // to list. An empty project sends 7 commands and each variable adds one: 7 + 5 = 12.
        for (int i = 0; i < 5; ++i)
            AddVariable(1, static_cast<uint16_t>(i), "v" + std::to_string(i));
        fake().IsOpen = true;
        fake().Default = {{1, "OK\r\n"}};
        form->show();
        form->ui.PageControl1->setCurrentIndex(1);
    }
};

// 快速下载 is kept in the settings file: a click sets it for the next start; a
// file that never had it gives the normal download.
TEST_F(DeviceCommandsTest, FastDownloadTickIsKeptForTheNextStart)
{
    // Settings go to a temporary directory, which keeps the user's own file out of the test and
    // starts it without a stored value. The path applies to QSettings objects made after this
    // call, hence the window is rebuilt before each reading.
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    const auto reopened = [&] {
        // The new window is built before the assignment destroys the old one. Its tick can
        // therefore come only from the settings, not from the old widget.
        form = std::make_unique<TFormMain>(*project, prompter, *transport, waiter);
        form->SetEditors(formNew, formModify);
        form->show();
        form->ui.PageControl1->setCurrentIndex(1);
        return form->ui.CheckFastDownload->isChecked();
    };
    EXPECT_FALSE(reopened());
    // A check box reacts on its indicator and label, not over its whole width. A point 4 pixels
    // from the left edge at half height hits the indicator, where the default centre of a wide box
    // could miss.
    QTest::mouseClick(form->ui.CheckFastDownload, Qt::LeftButton, {}, QPoint(4, form->ui.CheckFastDownload->height() / 2));
    ASSERT_TRUE(form->ui.CheckFastDownload->isChecked());
    EXPECT_TRUE(reopened());
    QTest::mouseClick(form->ui.CheckFastDownload, Qt::LeftButton, {}, QPoint(4, form->ui.CheckFastDownload->height() / 2));
    EXPECT_FALSE(reopened());
    QFile file(home.filePath(QStringLiteral("dtuconfig/dtuconfig.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Unticking must store 0 and not just leave the old value: the file is compared byte for byte,
    // so another key or group in it fails here too.
    EXPECT_EQ(file.readAll(), "[ui]\nfastdownload=0\n");
    // The path is process-wide and outlives this test, while the directory is deleted with it;
    // later tests need the configured location back.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
}

TEST_F(DeviceCommandsTest, SelectorShowsNamesWhenOpenAndFriendlyNamesAfterAChoice)
{
    // The last port has no friendly name. Its entry turns blank after the choice, so the name to
    // open must come from PortNames and not from the text shown.
    fake().Ports = {{"COM2", "USB-SERIAL CH340 (COM2)"}, {"COM10", "Prolific (COM10)"}, {"ttyS0", ""}};
    form->ComboBoxDownComDropDown();
    EXPECT_EQ(Items(), QStringList({"COM2", "COM10", "ttyS0"}));
    EXPECT_EQ(form->ui.ComboBoxDownCom->currentIndex(), -1);

    form->ui.ComboBoxDownCom->setCurrentIndex(2);
    form->ComboBoxDownComChange();
    EXPECT_EQ(Items(), QStringList({"USB-SERIAL CH340 (COM2)", "Prolific (COM10)", ""}));
    EXPECT_EQ(form->ui.ComboBoxDownCom->currentIndex(), 2);
    EXPECT_EQ(project->PortNames[2], "ttyS0");

    // The list shrank below the remembered index: nothing stays selected.
    fake().Ports.resize(2);
    // Index 2 is remembered but two ports are left, with indexes 0 and 1, so the selection has to
    // fall back to -1.
    form->ComboBoxDownComDropDown();
    EXPECT_EQ(form->ui.ComboBoxDownCom->currentIndex(), -1);
}

TEST_F(DeviceCommandsTest, MoreThanThirtyPortsAreAllKept)
{
    for (int i = 1; i <= 40; ++i)
        fake().Ports.push_back({"COM" + std::to_string(i), "port " + std::to_string(i)});
    // Numbering starts at COM1, so index 35 must open COM36. The last name, COM40 at index 39,
    // shows that the list is not cut at thirty.
    ChoosePort(35);
    ASSERT_EQ(form->ui.ComboBoxDownCom->count(), 40);
    ASSERT_GE(project->PortNames.size(), 40u);
    EXPECT_EQ(project->PortNames[39], "COM40");
    form->ui.ButtonOpen->click();
    EXPECT_EQ(fake().Params, "COM36,9600,N,8,1");
}

TEST_F(DeviceCommandsTest, OpenCloseCycleAndTheCaption)
{
    fake().Ports = {{"COM3", "USB"}};
    ChoosePort(0);
    form->ui.ButtonOpen->click();
    EXPECT_TRUE(fake().IsOpen);
    EXPECT_EQ(fake().Params, "COM3,9600,N,8,1");
    EXPECT_EQ(form->ui.ButtonOpen->text(), U("打开串口"));  // the click leaves the caption to the timer
    form->Timer1Timer();
    EXPECT_EQ(form->ui.ButtonOpen->text(), U("关闭串口"));

    form->ui.ButtonOpen->click();
    EXPECT_FALSE(fake().IsOpen);
    form->Timer1Timer();
    EXPECT_EQ(form->ui.ButtonOpen->text(), U("打开串口"));
    EXPECT_EQ(project->Params.UartCode, 0x0810);
}

TEST_F(DeviceCommandsTest, OpeningShowsARefusedAddressAndGoesOn)
{
    // The window refuses this address when it takes over the settings. The refusal gives one error
    // box but must not keep the port from opening.
    AddVariable(1, 500, "far");
    fake().Ports = {{"COM3", "USB"}};
    ChoosePort(0);
    form->ui.ButtonOpen->click();
    EXPECT_EQ(prompter.Kinds(), QStringList({"error"}));
    EXPECT_TRUE(fake().IsOpen);
}

TEST_F(DeviceCommandsTest, OpeningNeedsAPortAndReportsTheTransportsError)
{
    // With nothing selected the transport must not be called at all, which the log's count of
    // "open" proves.
    form->ui.ButtonOpen->click();
    EXPECT_EQ(prompter.Last().Text, U("请先选择串口！"));
    EXPECT_EQ(fake().Count("open"), 0);

    // A typed path opens as it stands.
    form->ui.ComboBoxDownCom->setEditText("/dev/pts/7");
    // The fake notes the parameters even when it refuses, so the typed path can be checked
    // although the port stays closed.
    fake().OpenFails = true;
    fake().OpenError = "串行口:“/dev/pts/7”- 不能打开串行口";
    form->ui.ButtonOpen->click();
    EXPECT_EQ(fake().Params, "/dev/pts/7,9600,N,8,1");
    EXPECT_EQ(prompter.Last().Kind, "message");
    EXPECT_EQ(prompter.Last().Text, U("串行口:“/dev/pts/7”- 不能打开串行口"));
    EXPECT_FALSE(fake().IsOpen);
}

TEST_F(DeviceCommandsTest, ServiceButtonsNeedAnOpenPort)
{
    for (QPushButton* b : {form->ui.Button1, form->ui.ButtonReadVer, form->ui.ButtonReadStrong, form->ui.Button2,
                           form->ui.ButtonDownload}) {
        // Each button is judged by its own box; without the clearing the kinds of the earlier
        // buttons would add up.
        prompter.Log.clear();
        b->click();
        EXPECT_EQ(prompter.Kinds(), QStringList({"message"}));
        EXPECT_EQ(prompter.Last().Text, U("请先打开串口！"));
    }
    EXPECT_TRUE(fake().Written.empty());
}

TEST_F(DeviceCommandsTest, EnterConfigurationModeReportsBothOutcomes)
{
    fake().IsOpen = true;
    fake().Default = {{1, "4G DTU Enter Config Mode OK\r\n"}};
    form->ui.Button1->click();
    EXPECT_EQ(fake().Written, std::vector<std::string>({"+++++\n"}));
    EXPECT_EQ(prompter.Last().Text, U("成功进入配置模式！"));

    // No reply at all now. The failure path has to release the busy state as well, or the window
    // would stay locked for the next command.
    fake().Default = {};
    form->ui.Button1->click();
    EXPECT_EQ(prompter.Last().Text, U("进入配置模式失败！可能设备已经进入配置模式，或重启设备再试！"));
    EXPECT_FALSE(form->Busy());
}

TEST_F(DeviceCommandsTest, QueriesShowTheReplyDecoded)
{
    fake().IsOpen = true;
    // The reply is GBK with a NUL in the middle. The explicit length 5 keeps that NUL in the
    // string, where a plain literal would end at it. What follows the NUL must not be shown, and
    // \r\n appears as \n.
    fake().On("AT+MINFO", {{1, ToGbk(U("型号：K70\r\n")).Bytes() + std::string("\0tail", 5)}});
    form->ui.ButtonReadVer->click();
    EXPECT_EQ(form->ui.RichEdit1->toPlainText(), U("型号：K70\n"));
    EXPECT_EQ(waiter.Sleeps, std::vector<int>({1000}));

    form->ui.Button2->click();  // nothing answers: the area empties
    EXPECT_EQ(fake().Written.back(), "AT+REBOOT\r\n");
    EXPECT_EQ(form->ui.RichEdit1->toPlainText(), "");
    // The wait for a reply that never comes must keep handling events, so the window stays
    // responsive. The empty prompter log also shows that a reboot asks nothing when no download
    // was left incomplete.
    EXPECT_GE(waiter.EventCalls, 50);
    EXPECT_TRUE(prompter.Log.empty());
}

TEST_F(DeviceCommandsTest, SignalReplyIsFollowedByItsReading)
{
    fake().IsOpen = true;
    struct Case {
        const char* reply;
        const char* shown;
    };
    // The reading follows the usual scale of -113 dBm plus 2 per step: 17 gives -113 + 34 = -79.
    // The value 99 means unknown and gets no dBm figure, and a reply without a +CSQ line is shown
    // as it came.
    const Case cases[] = {
        {"+CSQ: 17,99\r\nOK\r\n", "+CSQ: 17,99\nOK\n信号强度 17（约 -79 dBm，良好）"},
        {"+CSQ: 99,99\r\nOK\r\n", "+CSQ: 99,99\nOK\n信号强度 99（未知）"},
        {"OK\r\n", "OK\n"},  // nothing to read
    };
    for (const Case& c : cases) {
        fake().Rules.clear();
        fake().On("AT+CSQ?", {{1, c.reply}});
        form->ui.ButtonReadStrong->click();
        EXPECT_EQ(form->ui.RichEdit1->toPlainText(), U(c.shown)) << c.reply;
    }
    form->ui.ButtonReadVer->click();  // only the signal query is read so
    EXPECT_FALSE(form->ui.RichEdit1->toPlainText().contains(U("信号强度")));
}

TEST_F(DeviceCommandsTest, PortThatClosesItselfIsToldOnce)
{
    fake().Ports = {{"COM3", "USB"}};
    ChoosePort(0);
    form->ui.ButtonOpen->click();
    // Lets the timer see the port open; the loss below is then a change from open to closed.
    form->Timer1Timer();
    EXPECT_TRUE(prompter.Log.empty());

    fake().IsOpen = false;  // unplugged
    form->Timer1Timer();
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Kind, "message");
    EXPECT_EQ(prompter.Last().Text, U("串口已断开：COM3"));
    EXPECT_EQ(form->ui.ButtonOpen->text(), U("打开串口"));
    form->Timer1Timer();
    EXPECT_EQ(prompter.Log.size(), 1u);

    // Closed by the button: nothing to tell.
    form->ui.ButtonOpen->click();
    // A tick between the clicks makes the timer see the port open again, so the close by the
    // button is a real transition that must stay silent.
    form->Timer1Timer();
    form->ui.ButtonOpen->click();
    form->Timer1Timer();
    EXPECT_EQ(prompter.Log.size(), 1u);
}

// A port that goes away during a download is told once, by the failure box,
// whichever is noticed first: the port's error (the download then fails on it) or
// the download's failure (the port's error comes while its box is open). The
// port timer ticks while the box is open, as it does under a real box.
TEST_F(DeviceCommandsTest, PortLostDuringADownloadGivesOneBox)
{
    struct Case {
        const char* label;
        int vanishAtRead;    // the port goes at this read of the download
        bool goneDuringBox;  // the port goes while the failure box is open
        const char* cause;
    };
    // In the first case the replies are good and the port vanishes at the fifth read, so the
    // download fails on the port's error. In the second, AT+DTUID gets no answer in three sends,
    // and the port goes only once that failure is on screen.
    const Case cases[] = {
        {"port error first", 5, false, "串口已断开：COM3"},
        {"failure first", 0, true, "发送三次均无应答"},
    };
    fake().Ports = {{"COM3", "USB"}};
    for (const Case& c : cases) {
        ChoosePort(0);
        // The button toggles, so a click on a port still open would close it.
        if (!fake().IsOpen)
            form->ui.ButtonOpen->click();
        form->Timer1Timer();
        fake().Rules.clear();
        // Reads counts on across downloads; reset, the fifth read is the fifth of this one.
        fake().Reads = 0;
        fake().VanishAtRead = c.vanishAtRead;
        fake().Default = {{1, "OK\r\n"}};
        fake().On("AT+DTUID", c.goneDuringBox ? FakeTransport::Reply{} : FakeTransport::Reply{{1, "OK\r\n"}});
        prompter.Log.clear();
        // Runs while the box is open. The flag is lowered before the tick, so the timer meets the
        // lost port at the moment a second box could appear.
        prompter.OnMessage = [&](const QString&) {
            if (c.goneDuringBox)
                fake().IsOpen = false;
            form->Timer1Timer();
        };
        form->ui.ButtonDownload->click();
        prompter.OnMessage = nullptr;
        // Ticks after the box has closed must not bring up the loss again.
        form->Timer1Timer();
        form->Timer1Timer();
        ASSERT_EQ(prompter.Log.size(), 1u) << c.label << ": " << prompter.Last().Text.toStdString();
        EXPECT_TRUE(prompter.Last().Text.startsWith(U("下载失败！\n"))) << c.label;
        EXPECT_TRUE(prompter.Last().Text.endsWith(U(c.cause))) << c.label << ": " << prompter.Last().Text.toStdString();
        EXPECT_EQ(form->ui.ButtonOpen->text(), U("打开串口")) << c.label;
    }
}

TEST_F(DeviceCommandsTest, DownloadChecksBeforeSendingAnything)
{
    // The closed port is reported only after the commit ran.
    form->ui.PageControl1->setCurrentIndex(1);
    // Typed but not yet stored. Params holding 3 after the click proves that the page was
    // committed before the port was looked at.
    form->ui.EditPLCAddr->setText("3");
    form->ui.ButtonDownload->click();
    EXPECT_EQ(project->Params.PLCAddr, 3);
    EXPECT_EQ(prompter.Last().Text, U("请先打开串口！"));

    fake().IsOpen = true;
    // A comma in the key counts as an error, so the list opens without a button to go on.
    form->ui.EditPsw->setText("a,b");
    prompter.Log.clear();
    form->ui.ButtonDownload->click();
    ASSERT_EQ(prompter.Kinds(), QStringList({"problems"}));
    EXPECT_TRUE(prompter.LastProceed.isEmpty());  // an error: nothing to go on with
    EXPECT_TRUE(prompter.LastProblems[0].Error);
    EXPECT_TRUE(prompter.LastProblems[0].Text.startsWith(U("设备密钥")));
    EXPECT_TRUE(fake().Written.empty());
    EXPECT_TRUE(form->ui.ProgressBar1->isHidden());
}

TEST_F(DeviceCommandsTest, DownloadShowsProgressAndItsVerdict)
{
    AddVariable(1, 5, "D5");
    fake().IsOpen = true;
    fake().Default = {{1, "OK\r\n"}};
    bool barShownWithBox = false;
    int barValue = -1;
    // The bar is hidden again by the time click() returns, so its state is captured from inside
    // the box: still visible, and at 100.
    prompter.OnMessage = [&](const QString&) {
        barShownWithBox = !form->ui.ProgressBar1->isHidden();
        barValue = form->ui.ProgressBar1->value();
    };
    form->ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Last().Text, U("下载成功！"));
    EXPECT_TRUE(barShownWithBox);
    EXPECT_EQ(barValue, 100);
    EXPECT_TRUE(form->ui.ProgressBar1->isHidden());
    ASSERT_EQ(fake().Written.size(), 8u);
    EXPECT_EQ(fake().Written[7], "AT+SETVAR@6,D5,0\r\n");

    fake().Written.clear();
    // Command 3 is refused each time and sent three times before the download gives up: 1 + 1 + 3
    // = 5 writes, with commands 4 to 8 never sent.
    fake().On("AT+DTUID", {{1, "ERROR\r\n"}});
    form->ui.ButtonDownload->click();
    EXPECT_TRUE(prompter.Last().Text.startsWith(U("下载失败！\n第 3/8 条命令 AT+DTUID@"))) << prompter.Last().Text.toStdString();
    EXPECT_TRUE(prompter.Last().Text.endsWith(U("：设备拒绝（返回 ERROR）")));
    EXPECT_EQ(form->ui.RichEdit1->toPlainText().trimmed(), "ERROR");
    EXPECT_EQ(fake().Written.size(), 5u);  // 1, 2, then 3 three times
    EXPECT_TRUE(form->ui.ProgressBar1->isHidden());

    // The commands after it start from an empty reply area, the one without a reply too.
    fake().Default = {{1, "4G DTU Enter Config Mode OK\r\n"}};
    QTest::mouseClick(form->ui.Button1, Qt::LeftButton);
    EXPECT_EQ(prompter.Last().Text, U("成功进入配置模式！"));
    EXPECT_EQ(form->ui.RichEdit1->toPlainText(), "");
}

TEST_F(DeviceCommandsTest, DownloadButtonAndEscStopAfterTheCommandInFlight)
{
    // Through the window, as the window system delivers them.
    ShowFiveVariablesOnTheDownloadPage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The click goes to the native window, so the button's centre is converted to the window's
    // coordinates.
    const QPoint button = form->ui.ButtonDownload->mapTo(form.get(), form->ui.ButtonDownload->rect().center());
    const std::function<void()> stops[] = {
        [&] { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, button); },
        [&] { QTest::keyClick(form->windowHandle(), Qt::Key_Escape); },
    };
    for (const auto& stop : stops) {
        fake().Written.clear();
        QString caption;
        bool stopped = false;
        // The click below returns only when the download is over, so the stop is issued from the
        // progress signal, after command 3 was accepted. The exchange lets it fire once, even if
        // the bar moves again. Three writes out of 12 then prove that command 4 was not begun.
        const auto c = QObject::connect(form->ui.ProgressBar1, &QProgressBar::valueChanged, form.get(), [&] {
            caption = form->ui.ButtonDownload->text();
            if (fake().Written.size() == 3 && !std::exchange(stopped, true))
                stop();  // command 3 accepted
        });
        form->ui.ButtonDownload->click();
        // The slot refers to variables of this round and must be gone before they are.
        QObject::disconnect(c);
        EXPECT_EQ(caption, U("停止下载"));
        EXPECT_EQ(fake().Written.size(), 3u);
        EXPECT_EQ(prompter.Last().Text, U("下载已停止\n设备已接受 3 条命令（共 12 条）"));
        EXPECT_EQ(form->ui.ButtonDownload->text(), U("下载配置"));
        EXPECT_TRUE(form->ui.ButtonDownload->isEnabled());
        EXPECT_TRUE(form->ui.ProgressBar1->isHidden());
    }
}

// After a stop or a failure the focus is back on 下载配置 (not on 重启设备, which a
// key would press), and 重启设备 asks first while the device holds part of a
// configuration; after a download that went through it asks no more.
TEST_F(DeviceCommandsTest, AfterAnIncompleteDownloadTheFocusReturnsAndRebootAsks)
{
    ShowFiveVariablesOnTheDownloadPage();
    // focusWidget() gives a widget only while the application has an active window.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto reboots = [this] { return fake().Count("write AT+REBOOT\r\n"); };
    struct Case {
        const char* label;
        bool stop;         // stopped by its button after command 3
        bool refused;      // the device refuses command 3
        bool asks;
    };
    const Case cases[] = {
        {"stopped", true, false, true},
        {"failed", false, true, true},
        {"went through", false, false, false},
    };
    for (const Case& c : cases) {
        fake().Rules.clear();
        if (c.refused)
            fake().On("AT+DTUID", {{1, "ERROR\r\n"}});
        // click() does not move the focus as a mouse press would, so it is placed on the button by
        // hand.
        form->ui.ButtonDownload->setFocus();
        bool stopped = false;
        const auto connection = QObject::connect(form->ui.ProgressBar1, &QProgressBar::valueChanged, form.get(), [&] {
            if (c.stop && fake().Written.size() >= 3 && !std::exchange(stopped, true))
                form->ui.ButtonDownload->click();
        });
        fake().Written.clear();
        form->ui.ButtonDownload->click();
        QObject::disconnect(connection);
        EXPECT_EQ(QApplication::focusWidget(), form->ui.ButtonDownload) << c.label;

        // Declines first, then agrees. Declining must send nothing and leave the question in force
        // for the second click. After a complete download both rounds reboot without asking,
        // whatever answer is prepared.
        for (const bool yes : {false, true}) {
            prompter.Log.clear();
            prompter.ConfirmAnswers = {yes};
            const int before = reboots();
            form->ui.Button2->click();
            if (c.asks) {
                ASSERT_FALSE(prompter.Log.empty()) << c.label;
                EXPECT_EQ(prompter.Log.front().Kind, "confirm") << c.label;
                EXPECT_EQ(prompter.Log.front().Text, U("确定重启设备？")) << c.label;
                EXPECT_EQ(reboots(), before + (yes ? 1 : 0)) << c.label << " " << yes;
            } else {
                EXPECT_TRUE(prompter.Log.empty()) << c.label;
                EXPECT_EQ(reboots(), before + 1) << c.label;
            }
        }
    }
}

TEST_F(DeviceCommandsTest, FastDownloadIsOffAtStartAndChangesOnlyTheWaiting)
{
    fake().IsOpen = true;
    fake().Clock = &waiter;
    fake().Default = {{0, "OK\r\n"}};
    EXPECT_FALSE(form->ui.CheckFastDownload->isChecked());
    form->ui.CheckFastDownload->setChecked(true);
    form->ui.ButtonDownload->click();
    EXPECT_EQ(prompter.Last().Text, U("下载成功！"));
    EXPECT_EQ(fake().Written.size(), 7u);
    EXPECT_TRUE(waiter.Sleeps.empty());
    // No variables, so 7 commands, each with a single wait and no sleep between them. The same 7
    // writes show that the fast mode drops no command.
    EXPECT_EQ(fake().Count("wait 20 0"), 7);
}

TEST_F(DeviceCommandsTest, ClosingDuringADownloadEndsItWithoutAVerdict)
{
    // 20 variables make 27 commands, so closing at the tenth leaves 17 that must not go out.
    for (int i = 0; i < 20; ++i)
        AddVariable(1, static_cast<uint16_t>(i), "v" + std::to_string(i));
    fake().IsOpen = true;
    fake().Default = {{1, "OK\r\n"}};
    int sent = 0;
    prompter.Log.clear();
    // Close the window once command 10 is accepted: nothing further is sent.
    QObject::connect(form->ui.ProgressBar1, &QProgressBar::valueChanged, form.get(), [&] {
        // Each accepted command moves the bar once, so the tenth change stands for command 10. The
        // close comes from within the running download, which must end without a box and release
        // the busy state.
        if (++sent == 10)
            form->close();
    });
    form->ui.ButtonDownload->click();
    EXPECT_EQ(fake().Written.size(), 10u);
    EXPECT_TRUE(prompter.Log.empty());
    EXPECT_FALSE(form->Busy());
}

} // namespace
