#include <gtest/gtest.h>

#include "Exchange.h"
#include "FakeTransport.h"
#include "FakeWaiter.h"

namespace {

using Log = std::vector<std::string>;

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake.IsOpen = true;
        waiter.SharedLog = &fake.Log;
    }

    bool Exchange(const std::string& command, std::optional<std::string_view> refusal = "ERROR")
    {
        return ExchangeCommand(fake, waiter, command, "OK", refusal);
    }

    int Writes() const { return static_cast<int>(fake.Written.size()); }

    FakeTransport fake;
    FakeWaiter waiter;
};

const std::string Cmd = "AT+HEARTIME@6\r\n";

TEST_F(ExchangeTest, SplitAcceptanceIsFoundWhenItsLastPieceArrives)
{
    fake.Queued.push_back({{1, "O"}, {2, "K"}});
    EXPECT_TRUE(Exchange(Cmd));
    EXPECT_EQ(fake.Log, (Log{"purge", "write " + Cmd, "sleep 200", "read 100 1", "sleep 200", "read 100 1"}));
}

TEST_F(ExchangeTest, ThreeRefusalsGiveUpAfterThreeSendings)
{
    fake.Default = {{1, "ERROR\r\n"}};
    EXPECT_FALSE(Exchange(Cmd));
    Log attempt = {"purge", "write " + Cmd, "sleep 200", "read 100 7"};
    Log expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), attempt.begin(), attempt.end());
    EXPECT_EQ(fake.Log, expected);
}

TEST_F(ExchangeTest, SilentDeviceCostsThirtyPollsOf200Ms)
{
    EXPECT_FALSE(Exchange(Cmd));
    EXPECT_EQ(waiter.Sleeps, std::vector<int>(30, 200));
    EXPECT_EQ(Writes(), 3);
    EXPECT_EQ(fake.Count("purge"), 3);
    EXPECT_EQ(fake.Count("read 100 0"), 30);
}

TEST_F(ExchangeTest, WithoutRefusalTextErrorDoesNotEndTheAttempt)
{
    fake.Default = {{1, "ERROR\r\n"}, {3, "4G DTU Enter Config Mode OK\r\n"}};
    EXPECT_TRUE(ExchangeCommand(fake, waiter, "+++++\n", "4G DTU Enter Config Mode OK", std::nullopt));
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(waiter.Sleeps.size(), 3u);
}

// One command's reply chunks and where the exchange ends up.
struct ReplyCase {
    const char* Name;
    bool Echo;
    FakeTransport::Reply Reply;  // to every sending
    bool Accepted;
    int Sendings;
    int Reads;
};

void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ReplyTest : public ExchangeTest, public ::testing::WithParamInterface<ReplyCase> {};

// A key that holds the acceptance text, so an echo of the command contains "OK".
const std::string KeyCmd = "AT+DSCADDR@iot.example.com,1883,dev1,OKEY,20\r\n";

TEST_P(ReplyTest, AcceptsOrGivesUp)
{
    const ReplyCase& c = GetParam();
    fake.Echo = c.Echo;
    fake.Default = c.Reply;
    EXPECT_EQ(Exchange(KeyCmd), c.Accepted);
    EXPECT_EQ(Writes(), c.Sendings);
    EXPECT_EQ(fake.Reads, c.Reads);
}

const std::string Hundred(99, 'x');

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTest,
    ::testing::Values(
        ReplyCase{"echo_alone_is_no_acceptance", true, {}, false, 3, 30},
        ReplyCase{"echo_then_ok", true, {{2, "OK\r\n"}}, true, 1, 2},
        ReplyCase{"echo_and_ok_in_one_read", true, {{1, "OK\r\n"}}, true, 1, 1},
        ReplyCase{"echo_then_error", true, {{2, "ERROR\r\n"}}, false, 3, 6},
        ReplyCase{"echo_arriving_in_pieces", false, {{1, KeyCmd.substr(0, 42)}, {2, KeyCmd.substr(42)}, {3, "OK\r\n"}},
                  true, 1, 3},
        ReplyCase{"error_and_ok_in_one_poll", false, {{1, "ERROR\r\nOK\r\n"}}, true, 1, 1},
        ReplyCase{"ok_after_error_is_never_seen", false, {{1, "ERROR\r\n"}, {2, "OK\r\n"}}, false, 3, 3},
        ReplyCase{"zeros_before_a_chunk_are_skipped", false, {{1, std::string("\0\0OK\r\n", 6)}}, true, 1, 1},
        ReplyCase{"zero_inside_drops_the_rest_of_its_chunk", false, {{1, std::string("O\0K", 3)}, {2, "K"}}, true, 1, 2},
        ReplyCase{"zero_inside_hides_acceptance", false, {{1, std::string("\0O\0K\r\n", 6)}}, false, 3, 30},
        ReplyCase{"reply_over_100_bytes_across_polls", false, {{1, Hundred + "OK\r\n"}}, true, 1, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ExchangeTest, LongReplyIsTakenHundredBytesAtATime)
{
    fake.Queued.push_back({{1, Hundred + "OK\r\n"}});
    EXPECT_TRUE(Exchange(Cmd));
    EXPECT_EQ(fake.Log, (Log{"purge", "write " + Cmd, "sleep 200", "read 100 100", "sleep 200", "read 100 3"}));
}

TEST_F(ExchangeTest, EachAttemptSearchesOnlyItsOwnReply)
{
    fake.Queued.push_back({{10, "O"}});
    fake.Queued.push_back({{1, "K"}});
    EXPECT_FALSE(Exchange(Cmd));
    EXPECT_EQ(Writes(), 3);
}

TEST_F(ExchangeTest, PortClosingMidExchangeGivesUpAtOnce)
{
    fake.VanishAtRead = 4;
    EXPECT_FALSE(Exchange(Cmd));
    EXPECT_EQ(fake.Reads, 4);
    EXPECT_EQ(waiter.Sleeps.size(), 4u);
    EXPECT_EQ(fake.Log.back(), "read 100 0");
}

TEST_F(ExchangeTest, ClosedPortSendsNothing)
{
    fake.IsOpen = false;
    EXPECT_FALSE(Exchange(Cmd));
    EXPECT_TRUE(fake.Log.empty());
}

TEST_F(ExchangeTest, CancellingStopsBeforeTheNextPoll)
{
    waiter.CancelAtSleep = 12;
    EXPECT_FALSE(Exchange(Cmd));
    EXPECT_EQ(waiter.Sleeps.size(), 12u);
    EXPECT_EQ(Writes(), 2);
}

class QueryTest : public ExchangeTest {};

TEST_F(QueryTest, BlockingWaitSleepsOnceThenReadsOnce)
{
    fake.Default = {{1, std::string("+CSQ: 24,99\r\nOK\r\n\0tail", 22)}};
    EXPECT_EQ(QueryDevice(fake, waiter, "AT+CSQ?\r\n", QueryWait::Blocking1000), "+CSQ: 24,99\r\nOK\r\n");
    EXPECT_EQ(fake.Log, (Log{"purge", "write AT+CSQ?\r\n", "sleep 1000", "read 1000 22"}));
}

TEST_F(QueryTest, ReplyStartingWithZeroIsEmpty)
{
    fake.Default = {{1, std::string("\0OK\r\n", 5)}};
    EXPECT_EQ(QueryDevice(fake, waiter, "AT+MINFO\r\n", QueryWait::Blocking1000), "");
}

TEST_F(QueryTest, OneReadTakesAtMost1000Bytes)
{
    fake.Default = {{1, std::string(1200, 'i')}};
    EXPECT_EQ(QueryDevice(fake, waiter, "AT+MINFO\r\n", QueryWait::Blocking1000), std::string(1000, 'i'));
    EXPECT_EQ(fake.Reads, 1);
}

TEST_F(QueryTest, ResponsiveWaitHandlesEventsFor500MsAcrossAWrap)
{
    for (uint32_t start : {0u, 0xFFFFFF00u}) {
        FakeTransport device;
        device.IsOpen = true;
        device.Default = {{1, "OK\r\n"}};
        FakeWaiter clock;
        clock.Now = start;
        EXPECT_EQ(QueryDevice(device, clock, "AT+REBOOT\r\n", QueryWait::Responsive500), "OK\r\n");
        EXPECT_TRUE(clock.Sleeps.empty());
        EXPECT_EQ(clock.EventCalls, 50) << start;
        EXPECT_EQ(device.Log, (Log{"purge", "write AT+REBOOT\r\n", "read 1000 4"}));
    }
}

} // namespace
