// The device commands controller on its own: a scripted device, a virtual clock
// and scripted boxes, no window.
#include <gtest/gtest.h>

#include <memory>

#include "DeviceCommands.h"
#include "FakePrompter.h"
#include "FakeTransport.h"
#include "FakeWaiter.h"
#include "Messages.h"
#include "ProjectFile.h"

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class DeviceControllerTest : public testing::Test {
protected:
    std::unique_ptr<Project> project = std::make_unique<Project>();
    FakeTransport device;
    FakeWaiter waiter;
    FakePrompter prompter;
    int runs = 0;
    bool windowStays = true;
    bool plcReading = false;
    DeviceCommands devices{*project, device, waiter, prompter,
                           [this](const std::function<void()>& command) {
                               ++runs;
                               command();
                               return windowStays;
                           },
                           [this] { return plcReading; }};
};

// The port from its opening to its loss: said once, never in the middle of a
// command, and not at all once the user closed it.
TEST_F(DeviceControllerTest, APortThatGoesAwayIsSaidOnce)
{
    devices.OpenOrClose("", "x");
    EXPECT_EQ(prompter.Last().Text, U(DeviceText::NoPortSelected));
    EXPECT_EQ(device.Count("open"), 0);

    devices.OpenOrClose("ttyUSB0", "ttyUSB0,9600,N,8,1");
    EXPECT_EQ(device.Params, "ttyUSB0,9600,N,8,1");
    EXPECT_EQ(devices.OpenPort(), "ttyUSB0");
    prompter.Log.clear();
    device.IsOpen = false;  // the adapter pulled
    devices.SayLostPort(true);
    EXPECT_TRUE(prompter.Log.empty());
    devices.SayLostPort(false);
    devices.SayLostPort(false);
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_EQ(prompter.Last().Text, U("串口已断开：ttyUSB0"));

    devices.OpenOrClose("ttyUSB0", "p");
    devices.OpenOrClose("ttyUSB0", "p");  // closed by the user
    EXPECT_FALSE(device.IsOpen);
    devices.SayLostPort(false);
    EXPECT_EQ(prompter.Log.size(), 1u);

    device.OpenFails = true;
    devices.OpenOrClose("ttyUSB1", "p");
    EXPECT_EQ(prompter.Last().Text, U("cannot open"));
    EXPECT_EQ(devices.OpenPort(), "");
}

// Nothing is sent on a closed port, or one lent to the PLC reading; a window
// closed while the command ran says nothing afterwards.
TEST_F(DeviceControllerTest, CommandsNeedTheOpenPortAndAWindowStillThere)
{
    plcReading = true;
    EXPECT_FALSE(devices.Query(DeviceText::InfoCommand, false));
    EXPECT_EQ(prompter.Last().Text, U("正在读取PLC，请先停止读取！"));
    plcReading = false;
    devices.Enter();
    EXPECT_EQ(prompter.Last().Text, U(DeviceText::PortClosed));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(device.Written.empty());

    device.IsOpen = true;
    device.Default = {{1, "4G DTU Enter Config Mode OK\r\n"}};
    devices.Enter();
    EXPECT_EQ(prompter.Last().Text, U(DeviceText::EnterOk));
    windowStays = false;
    prompter.Log.clear();
    devices.Enter();
    EXPECT_FALSE(devices.Query(DeviceText::InfoCommand, false));
    EXPECT_TRUE(prompter.Log.empty());
    EXPECT_EQ(runs, 3);
}

// A download that failed leaves part of a configuration: the restart then asks
// first, and a declined one sends nothing; a port gone during the download is
// named as the cause in the one box, with no second notice after it.
TEST_F(DeviceControllerTest, AFailedDownloadAsksBeforeTheRestartAndIsTheOneNotice)
{
    StartProject(*project, {});
    devices.OpenOrClose("ttyS0", "p");
    device.Default = {{1, "OK\r\n"}};
    const std::vector<std::string> commands = devices.DownloadCommands();
    ASSERT_GT(commands.size(), 3u);
    device.VanishAtRead = 3;
    const std::optional<DownloadOutcome> outcome = devices.Download(commands, {}, [](int) {});
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->Accepted);
    std::string shownReply = "not shown";
    devices.SayOutcome(*outcome, commands, [&](const std::string& reply) { shownReply = reply; });
    EXPECT_EQ(shownReply, outcome->LastReply);
    EXPECT_TRUE(prompter.Last().Text.startsWith(U(DeviceText::DownloadFailed))) << prompter.Last().Text.toStdString();
    EXPECT_TRUE(prompter.Last().Text.contains(U("串口已断开：ttyS0"))) << prompter.Last().Text.toStdString();
    const size_t said = prompter.Log.size();
    devices.SayLostPort(false);
    EXPECT_EQ(prompter.Log.size(), said);

    device.VanishAtRead = 0;
    device.IsOpen = true;
    const size_t written = device.Written.size();
    EXPECT_FALSE(devices.Reboot());  // declined
    EXPECT_EQ(prompter.Last().Kind, "confirm");
    EXPECT_EQ(device.Written.size(), written);
    prompter.ConfirmAnswers = {true};
    EXPECT_TRUE(devices.Reboot());
    EXPECT_EQ(device.Written.back(), DeviceText::RebootCommand);

    // Once a download goes through, the restart asks no more.
    ASSERT_TRUE(devices.Download(commands, {}, [](int) {})->Accepted);
    prompter.Log.clear();
    EXPECT_TRUE(devices.Reboot());
    EXPECT_TRUE(prompter.Log.empty());
}

} // namespace
