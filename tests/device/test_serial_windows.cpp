// The Win32 serial transport on COM names that scripts/windows-test links to
// dtusim beside Wine: DTU_SIM_COM answers, DTU_SIM_VANISHING_COM closes its
// terminal at the first command. Without them the cases that need a device skip.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Exchange.h"
#include "PortParams.h"
#include "SerialTransport.h"
#include "SleepWaiter.h"

namespace {

// An unset variable gives an empty name, on which the callers skip; a null pointer must not reach
// std::string.
std::string EnvPort(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The whole message for a port already held, quoting the name exactly as the caller spelled it.
std::string Refused(const std::string& name)
{
    return "串行口:“" + name + "”- 不能打开串行口(拒绝访问，或端口已被占用)";
}

class WindowsSerialTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here also keeps the test body from running, so each body can count
    // on an open port.
    void SetUp() override
    {
        name = EnvPort("DTU_SIM_COM");
        if (name.empty())
            GTEST_SKIP() << "no COM port linked to dtusim (DTU_SIM_COM)";
        port.SetPortParams(PortParamsText(name, "9600", "N", "8", "1"));
        Result<> opened = port.Open();
        ASSERT_TRUE(opened.Ok()) << Chinese(opened.Error());
        ASSERT_TRUE(port.Active());
    }

    size_t Send(const std::string& bytes) { return port.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }

    std::string name;
    SerialTransport port;
    SleepWaiter waiter;
};

TEST_F(WindowsSerialTest, EntersConfigurationModeAndQueriesTheDevice)
{
    // The query below uses the same open port, so this reply must be fully consumed first.
    EXPECT_TRUE(ExchangeCommand(port, waiter, "+++++\n", "4G DTU Enter Config Mode OK", std::nullopt));
    const std::string info = QueryDevice(port, waiter, "AT+MINFO\r\n", QueryWait::Blocking1000);
    EXPECT_NE(info.find("IMEI"), std::string::npos);
    EXPECT_TRUE(info.ends_with("OK\r\n")) << info;
}

TEST_F(WindowsSerialTest, FastExchangeTakesTheReplyAsItComes)
{
    ExchangeOptions fast;
    fast.Fast = true;
    const ExchangeResult r = RunExchange(port, waiter, "AT+CSQ?\r\n", "OK", "ERROR", fast);
    EXPECT_TRUE(r.Accepted());
    // The reply must be caught within the first sending, not by way of a repeat.
    EXPECT_EQ(r.Sendings, 1);
    EXPECT_NE(r.LastReply.find("+CSQ:"), std::string::npos) << r.LastReply;
}

TEST_F(WindowsSerialTest, ReadTakesAtMostWhatItIsAskedAndPurgeDropsTheRest)
{
    Send("AT+CSQ?\r\n");
    // Returns at the first bytes, perhaps before the reply is complete. The sleep after it lets
    // the rest arrive, or a late tail could follow the purge and break the empty read.
    ASSERT_TRUE(port.WaitForBytes(2000));
    waiter.Sleep(300);
    uint8_t buffer[100];
    ASSERT_EQ(port.Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "+CSQ:");
    port.PurgeRead();
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0u);
    // Waiting in vain must give false and leave the port open.
    EXPECT_FALSE(port.WaitForBytes(100));
    EXPECT_TRUE(port.Active());
}

// One port under its spellings: whichever opens second is refused.
TEST_F(WindowsSerialTest, PortInUseIsRefusedUnderEveryName)
{
    std::string lower = name;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& other : {name, lower, "\\\\.\\" + name}) {
        SerialTransport second;
        second.SetPortParams(PortParamsText(other, "9600", "N", "8", "1"));
        Result<> opened = second.Open();
        EXPECT_FALSE(opened.Ok()) << other;
        // The message keeps the spelling tried, lower case or prefix included, though all three
        // name one port.
        EXPECT_EQ(Chinese(opened.Error()), Refused(other));
    }
    EXPECT_TRUE(port.Active());
    // Once the holder lets go, a spelling refused above must open, here with another baud rate and
    // even parity.
    port.Close();
    SerialTransport second;
    second.SetPortParams(PortParamsText(lower, "115200", "E", "8", "1"));
    Result<> opened = second.Open();
    ASSERT_TRUE(opened.Ok()) << Chinese(opened.Error());
    EXPECT_TRUE(ExchangeCommand(second, waiter, "AT+CSQ?\r\n", "OK", "ERROR"));
}

TEST_F(WindowsSerialTest, PresentPortsAreThereUnderEveryNameOpenOrNot)
{
    // The fixture holds the port open at this point; being in use must not make it count as
    // absent. The check is repeated after closing.
    EXPECT_TRUE(SerialTransport::Present(name));
    EXPECT_TRUE(SerialTransport::Present("\\\\.\\" + name));
    port.Close();
    EXPECT_TRUE(SerialTransport::Present(name));
    EXPECT_FALSE(SerialTransport::Present("COM199"));
}

TEST(WindowsSerialOpen, FailureNamesThePortAndTheReason)
{
    SerialTransport port;
    port.SetPortParams("COM199,9600,N,8,1");
    Result<> opened = port.Open();
    EXPECT_FALSE(opened.Ok());
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(Chinese(opened.Error()), "串行口:“COM199”- 不能打开串行口(端口不存在)");
    // The same object takes new parameters after a failed opening, and the reason changes from a
    // missing port to a parameter error.
    port.SetPortParams("COM3,fast,N,8,1");
    opened = port.Open();
    EXPECT_FALSE(opened.Ok());
    EXPECT_TRUE(Chinese(opened.Error()).starts_with("串行口:“COM3”- 不能打开串行口(参数错误")) << Chinese(opened.Error());
}

TEST(WindowsSerialVanish, VanishingDeviceClosesThePortAndTheExchangeGivesUp)
{
    const std::string name = EnvPort("DTU_SIM_VANISHING_COM");
    if (name.empty())
        GTEST_SKIP() << "no COM port linked to a vanishing dtusim (DTU_SIM_VANISHING_COM)";
    SerialTransport port;
    port.SetPortParams(PortParamsText(name, "9600", "N", "8", "1"));
    Result<> opened = port.Open();
    ASSERT_TRUE(opened.Ok()) << Chinese(opened.Error());
    SleepWaiter waiter;
    EXPECT_FALSE(ExchangeCommand(port, waiter, "+++++\n", "4G DTU Enter Config Mode OK", std::nullopt));
    EXPECT_FALSE(port.Active());
    // The closed port must report 0 bytes both ways, even though the caller never closed it.
    uint8_t buffer[10];
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(port.Write(buffer, 1), 0u);
}

} // namespace
