/*
 * Drives SerialTransport against a simulated device in another process, over the terminal whose
 * path SimProcess gives. A fixture test calls Start first, which launches the simulator with that
 * test's behaviour and opens the port; commands then go through the exchange and download
 * functions, or raw through Send. Results are judged by the replies, by the number of sleeps spent
 * polling and by the simulator's own log. The SerialOpen tests need no simulator, since their
 * opening must fail.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CaseName.h"
#include "Download.h"
#include "ExampleProject.h"
#include "Exchange.h"
#include "FileBytes.h"
#include "Params.h"
#include "PortParams.h"
#include "RecordingTransport.h"
#include "SerialTransport.h"
#include "SimProcess.h"
#include "SleepWaiter.h"

namespace {

// Real sleeps, counted, so a test can tell how long an exchange polled.
class CountingWaiter : public SleepWaiter {
public:
    void Sleep(int ms) override
    {
        ++Sleeps;
        SleepWaiter::Sleep(ms);
    }
    int Sleeps = 0;
};

// The process id keeps test programs running side by side apart. Tests within one process share
// the name, so each removes the file when done.
std::string LogPath()
{
    return std::string(testing::TempDir()) + "device_sim_" + std::to_string(getpid()) + ".log";
}

class SerialTest : public ::testing::Test {
protected:
    // Must run before anything is sent: the simulator's path is known only once it has started. It
    // returns void because the ASSERT macros require that.
    void Start(std::vector<std::string> args)
    {
        sim = std::make_unique<SimProcess>(std::move(args));
        ASSERT_FALSE(sim->Path.empty()) << "dtusim did not start";
        port.SetPortParams(PortParamsText(sim->Path, "9600", "N", "8", "1"));
        Result<> opened = port.Open();
        ASSERT_TRUE(opened.Ok()) << Chinese(opened.Error());
        ASSERT_TRUE(port.Active());
    }

    // Sends the bytes as they are, without waiting for a reply, and returns the count Write
    // reports, which is 0 once the port has closed.
    size_t Send(const std::string& bytes) { return port.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }

    // Declared before port, so it is destroyed after it: the transport goes while its device still
    // exists.
    std::unique_ptr<SimProcess> sim;
    SerialTransport port;
    CountingWaiter waiter;
};

TEST_F(SerialTest, EntersConfigurationMode)
{
    Start({});
    EXPECT_TRUE(ExchangeCommand(port, waiter, "+++++\n", "4G DTU Enter Config Mode OK", std::nullopt));
    // A prompt reply is complete at the first poll; more sleeps would mean needless waiting.
    EXPECT_EQ(waiter.Sleeps, 1);
}

TEST_F(SerialTest, ReplyInSmallPiecesIsGathered)
{
    Start({"--chunk", "3", "--chunk-gap", "30", "--zeros"});
    EXPECT_TRUE(ExchangeCommand(port, waiter, "+++++\n", "4G DTU Enter Config Mode OK", std::nullopt));
    // The expected text has 27 characters, at least nine pieces of 3, so the exchange must go on
    // polling after a partial reply.
    EXPECT_GT(waiter.Sleeps, 1);
}

TEST_F(SerialTest, DownloadsWhatTheSimulatorLogs)
{
    const std::string log = LogPath();
    // A log left by an earlier run would spoil the comparison below.
    unlink(log.c_str());
    Start({"--log", log, "--echo"});  // echoed commands hold "OK" in the key
    auto project = ExampleProject();
    SetParamText(project->Params.DeviceKey, "OKAY");

    const std::vector<std::string> commands = BuildDownloadCommands(*project);
    std::vector<int> progress;
    const DownloadOutcome outcome =
        DownloadConfiguration(port, waiter, commands, [&](int percent) { progress.push_back(percent); });
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_EQ(progress.back(), 100);

    // Stopped before the log is read, so nothing more can be written to it.
    EXPECT_EQ(sim->Stop(), 0);
    std::string expected;
    // The log ends each line with \n alone, so the command's two-character \r\n is cut and
    // replaced.
    for (const std::string& c : commands)
        expected += c.substr(0, c.size() - 2) + "\n";
    EXPECT_EQ(FileBytes(log), expected);
    unlink(log.c_str());
}

// The log of a download through the wrapper: each sending, then what came back
// to it, in the order it went over the line, a refusal and its repeat included.
TEST_F(SerialTest, RecordingTransportLogsTheDownloadInOrder)
{
    Start({"--echo", "--error-at", "3"});
    struct Sink : LogSink {
        void Record(LogEntry entry) override { Entries.push_back(std::move(entry)); }
        std::vector<LogEntry> Entries;
    } sink;
    RecordingTransport log(port, sink);
    auto project = std::make_unique<Project>();
    project->Params.UartCode = PackUartCode(0, 1, 0, 0);
    SetParamText(project->Params.DeviceID, "dev1");
    SetParamText(project->Params.DeviceKey, "k3y");
    const std::vector<std::string> commands = BuildDownloadCommands(*project);
    ASSERT_TRUE(DownloadConfiguration(log, waiter, commands, {}).Accepted);

    // Consecutive reads joined: one reply may come in several.
    std::vector<std::pair<LogEntry::Direction, std::string>> traffic;
    int64_t last = 0;
    for (const LogEntry& e : sink.Entries) {
        // Equal times are allowed: two entries can fall in one millisecond.
        EXPECT_GE(e.TimeMs, last);
        last = e.TimeMs;
        // Only received pieces are joined. Sendings stay separate, so one too many would show in
        // the comparison.
        if (!traffic.empty() && traffic.back().first == e.Dir && e.Dir == LogEntry::Direction::Received)
            traffic.back().second += e.Bytes;
        else
            traffic.emplace_back(e.Dir, e.Bytes);
    }
    std::vector<std::pair<LogEntry::Direction, std::string>> expected;
    for (size_t i = 0; i < commands.size(); ++i) {
        // Index 2 is the third command, the one --error-at 3 refuses once: it goes out twice,
        // answered first with ERROR and then with OK.
        const int sendings = i == 2 ? 2 : 1;
        for (int s = 0; s < sendings; ++s) {
            expected.emplace_back(LogEntry::Direction::Sent, commands[i]);
            expected.emplace_back(LogEntry::Direction::Received, commands[i] + (i == 2 && s == 0 ? "ERROR\r\n" : "OK\r\n"));
        }
    }
    EXPECT_EQ(traffic, expected);
    // The first entry equal to the whole command is its sending, since that is recorded before any
    // echo of it.
    const auto address = std::find_if(sink.Entries.begin(), sink.Entries.end(),
                                      [&](const LogEntry& e) { return e.Bytes == commands[1]; });
    ASSERT_NE(address, sink.Entries.end());
    // The first 12 characters are the time, as in 01:02:03.004, which varies by run. Host and port
    // were left unset, hence the two empty fields, and *** stands in place of k3y.
    EXPECT_EQ(Chinese(LogLine(*address, {})).substr(12), "  发送  AT+DSCADDR@,,dev1,***,20\\r\\n");
}

TEST_F(SerialTest, RefusalAfterTheEchoIsARefusal)
{
    Start({"--echo", "--refuse", "AT+DSCADDR"});
    // The echo itself contains the accepting text, as the key is OK, yet the ERROR after it must
    // decide.
    EXPECT_FALSE(ExchangeCommand(port, waiter, "AT+DSCADDR@a,1,id,OK,20\r\n", "OK", "ERROR"));
    EXPECT_EQ(waiter.Sleeps, 3);
}

TEST_F(SerialTest, QueryShowsTheDeviceInformation)
{
    Start({});
    const std::string info = QueryDevice(port, waiter, "AT+MINFO\r\n", QueryWait::Blocking1000);
    EXPECT_NE(info.find("IMEI"), std::string::npos);
    EXPECT_TRUE(info.ends_with("OK\r\n"));
}

TEST_F(SerialTest, PurgeDropsWhatHasArrived)
{
    Start({});
    Send("AT+CSQ?\r\n");
    // Gives the reply time to arrive. Without it the purge could find nothing, and the empty read
    // would prove nothing.
    waiter.Sleep(300);
    port.PurgeRead();
    uint8_t buffer[100];
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0u);
}

TEST_F(SerialTest, ReadTakesAtMostWhatItIsAsked)
{
    Start({});
    Send("AT+CSQ?\r\n");
    waiter.Sleep(300);
    uint8_t buffer[100];
    ASSERT_EQ(port.Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "+CSQ:");
    // The reply is 17 bytes: 5 were taken above and 12 remain, so the short read lost none.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 12u);
}

TEST_F(SerialTest, VanishingDeviceClosesThePortAndTheExchangeGivesUp)
{
    Start({"--vanish-after", "1"});
    EXPECT_FALSE(ExchangeCommand(port, waiter, "+++++\n", "4G DTU Enter Config Mode OK", std::nullopt));
    EXPECT_FALSE(port.Active());
    // So few sleeps show that the exchange stops once the port closes instead of polling through
    // further attempts.
    EXPECT_LT(waiter.Sleeps, 5);
    EXPECT_EQ(sim->Wait(), 0);
    // A closed port reads and writes 0 bytes.
    uint8_t buffer[10];
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(Send("+++++\n"), 0u);
}

TEST_F(SerialTest, VanishingDeviceClosesThePortUnderAnEventLoop)
{
    Start({"--vanish-after", "1"});
    Send("+++++\n");
    // The device is gone before the loop starts, so only event processing is left to notice it.
    ASSERT_EQ(sim->Wait(), 0);
    // The window's loop runs and nobody reads: the port must still notice.
    QElapsedTimer limit;
    limit.start();
    // The 3 s limit turns a missed closing into a failed test instead of a hang.
    while (port.Active() && limit.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(port.Active());
}

TEST_F(SerialTest, PortCanBeOpenedAgainAfterClosing)
{
    Start({});
    // The simulator keeps running and the parameters are not set again: the port must reopen with
    // those it has.
    port.Close();
    EXPECT_FALSE(port.Active());
    Result<> opened = port.Open();
    ASSERT_TRUE(opened.Ok()) << Chinese(opened.Error());
    EXPECT_TRUE(ExchangeCommand(port, waiter, "AT+CSQ?\r\n", "OK", "ERROR"));
}

TEST(SerialOpen, FailureNamesThePortAndTheReason)
{
    SerialTransport port;
    port.SetPortParams("/dev/ttyNoSuchPort9,9600,N,8,1");
    Result<> opened = port.Open();
    EXPECT_FALSE(opened.Ok());
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(Chinese(opened.Error()), "串行口:“/dev/ttyNoSuchPort9”- 不能打开串行口(端口不存在)");
}

TEST(SerialOpen, MalformedParametersAreRefused)
{
    SerialTransport port;
    port.SetPortParams("COM3,fast,N,8,1");
    Result<> opened = port.Open();
    EXPECT_FALSE(opened.Ok());
    // The name is still quoted although the baud field is what cannot be read.
    EXPECT_TRUE(Chinese(opened.Error()).starts_with("串行口:“COM3”- 不能打开串行口(")) << Chinese(opened.Error());
}

// The terminal's path and a link to it name one device: whichever name comes
// second is refused, so two downloads cannot mix in one device.
TEST_F(SerialTest, OneDeviceUnderTwoNamesOpensOnce)
{
    const std::string link = std::string(testing::TempDir()) + "dtu-link-" + std::to_string(getpid());
    Start({"--link", link});
    // The part of the message after the name, shared by both refusals below.
    const std::string refused = "”- 不能打开串行口(拒绝访问，或端口已被占用)";
    SerialTransport second;
    second.SetPortParams(PortParamsText(link, "9600", "N", "8", "1"));
    Result<> opened = second.Open();
    EXPECT_FALSE(opened.Ok());
    EXPECT_EQ(Chinese(opened.Error()), "串行口:“" + link + refused);

    // Now the other way round: the link's name takes the device, and the terminal's own path must
    // be refused.
    port.Close();
    opened = second.Open();
    ASSERT_TRUE(opened.Ok()) << Chinese(opened.Error());
    SerialTransport third;
    third.SetPortParams(PortParamsText(sim->Path, "9600", "N", "8", "1"));
    opened = third.Open();
    EXPECT_FALSE(opened.Ok());
    EXPECT_EQ(Chinese(opened.Error()), "串行口:“" + sim->Path + refused);
    EXPECT_TRUE(second.Active());
}

TEST_F(SerialTest, PortInUseIsRefused)
{
    Start({});
    SerialTransport second;
    second.SetPortParams(PortParamsText(sim->Path, "9600", "N", "8", "1"));
    Result<> opened = second.Open();
    EXPECT_FALSE(opened.Ok());
    EXPECT_EQ(Chinese(opened.Error()), "串行口:“" + sim->Path + "”- 不能打开串行口(拒绝访问，或端口已被占用)");
    // The failed second opening must leave the first holder's port open.
    EXPECT_TRUE(port.Active());
}

// A device answering 2.5 s late, past one attempt's window, that refuses one
// command: each command is sent again, and the replies owed to the first sendings
// must not be taken for the next command's, in either way of reading.
class LateDeviceTest : public SerialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateDeviceTest, RefusalIsNamedThoughRepliesComeLate)
{
    const std::string log = LogPath();
    Start({"--delay", "2500", "--refuse", "AT+SETVAR@10,", "--log", log});
    const std::vector<std::string> commands = {"AT+SETVAR@9,A,0\r\n", "AT+SETVAR@10,B,0\r\n", "AT+SETVAR@11,C,0\r\n"};
    DownloadOptions options;
    options.Fast = GetParam();
    const DownloadOutcome outcome = DownloadConfiguration(port, waiter, commands, nullptr, options);
    EXPECT_FALSE(outcome.Accepted);
    // AT+SETVAR@10 is index 1, with one accepted command before it. A late OK owed to the first
    // command, if taken for the second's, would move the failure or hide it.
    EXPECT_EQ(outcome.FailedIndex, 1);
    EXPECT_EQ(outcome.Cause, ExchangeCause::Refused);
    EXPECT_EQ(outcome.AcceptedCount, 1);
    EXPECT_EQ(sim->Stop(), 0);
    // The first command appears twice because its reply misses the first window, the refused one
    // three times, and the third never, since the download stops at the refusal.
    EXPECT_EQ(FileBytes(log), "AT+SETVAR@9,A,0\nAT+SETVAR@9,A,0\n"
                             "AT+SETVAR@10,B,0\nAT+SETVAR@10,B,0\nAT+SETVAR@10,B,0\n");
    unlink(log.c_str());
}

// Runs the test with options.Fast off, then on.
INSTANTIATE_TEST_SUITE_P(Modes, LateDeviceTest, ::testing::Values(false, true), ReadModeName);

} // namespace
