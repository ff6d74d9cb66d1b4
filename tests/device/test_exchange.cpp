#include <gtest/gtest.h>

#include "CaseName.h"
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
    CaseName());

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

// What the exchange reports, and the reply it read last.
TEST_F(ExchangeTest, ResultNamesTheCauseAndKeepsTheLastReply)
{
    struct Case {
        const char* Name;
        FakeTransport::Reply Reply;
        int VanishAtRead;
        int CancelAtSleep;
        ExchangeCause Cause;
        const char* LastReply;
    };
    const Case cases[] = {
        {"accepted", {{1, "+OK\r\n"}}, 0, 0, ExchangeCause::Accepted, "+OK\r\n"},
        {"refused", {{1, "ERROR\r\n"}}, 0, 0, ExchangeCause::Refused, "ERROR\r\n"},
        {"silent", {}, 0, 0, ExchangeCause::NoAnswer, ""},
        {"noise_is_no_refusal", {{1, "?\r\n"}}, 0, 0, ExchangeCause::NoAnswer, "?\r\n"},
        {"port_closed", {{1, "x"}}, 4, 0, ExchangeCause::PortClosed, "x"},
        {"cancelled", {}, 0, 5, ExchangeCause::Cancelled, ""},
    };
    for (const Case& c : cases) {
        FakeTransport device;
        device.IsOpen = true;
        device.Default = c.Reply;
        device.VanishAtRead = c.VanishAtRead;
        FakeWaiter clock;
        clock.CancelAtSleep = c.CancelAtSleep;
        const ExchangeResult r = RunExchange(device, clock, Cmd, "OK", "ERROR");
        EXPECT_EQ(r.Cause, c.Cause) << c.Name;
        EXPECT_EQ(r.LastReply, c.LastReply) << c.Name;
    }
}

TEST_F(ExchangeTest, StopKeepsTheCommandFromBeingSentAgain)
{
    ExchangeOptions options;
    options.StopRequested = [this] { return waiter.Sleeps.size() >= 3; };
    const ExchangeResult r = RunExchange(fake, waiter, Cmd, "OK", "ERROR", options);
    EXPECT_EQ(r.Cause, ExchangeCause::Cancelled);
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(waiter.Sleeps.size(), 10u);  // the attempt in flight runs out
}

// A device that answers every sending, but later than one attempt's window.
class LateReplyTest : public ExchangeTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        fake.Clock = &waiter;
        waiter.EventStepMs = 0;
        options.Fast = GetParam();
    }

    ExchangeResult Send(const std::string& command) { return RunExchange(fake, waiter, command, "OK", "ERROR", options); }

    ExchangeOptions options;
};

TEST_P(LateReplyTest, AReplyOwedToAnEarlierSendingIsNeverTakenForTheNextCommand)
{
    fake.Default = {{2500, "OK\r\n"}};
    fake.On("AT+SETVAR@10,", {{2500, "ERROR\r\n"}});
    const ExchangeResult first = Send("AT+SETVAR@9,A,0\r\n");
    EXPECT_EQ(first.Cause, ExchangeCause::Accepted);
    EXPECT_EQ(first.Sendings, 2);
    // The second sending's answer, 2.5 s after it, ends the wait for what is
    // owed at once: no quiet window follows it.
    EXPECT_EQ(waiter.Now, GetParam() ? 4500u : 4600u);
    const ExchangeResult refused = Send("AT+SETVAR@10,B,0\r\n");
    EXPECT_EQ(refused.Cause, ExchangeCause::Refused);
    EXPECT_EQ(refused.Sendings, 3);
    EXPECT_EQ(refused.LastReply, "ERROR\r\n");
}

TEST_P(LateReplyTest, AQuietLineEndsTheWaitForOwedReplies)
{
    fake.Queued.push_back({});  // the first sending is lost
    fake.Queued.push_back({{100, "OK\r\n"}});
    EXPECT_TRUE(Send(Cmd).Accepted());
    // One silent window; the answer 100 ms after the second sending (read at
    // 2100, polled at 2200) is taken for the first's, so the second's is due as
    // late after its own sending, and the wait ends one poll after that:
    // 2000 + 2100 + 200 (polled 2000 + 2200 + 200).
    EXPECT_EQ(waiter.Now, GetParam() ? 4300u : 4400u);
    EXPECT_EQ(Writes(), 2);
}

// Bytes that are no answer (noise, an answer still arriving) keep the wait for
// the owed one going until the line has been quiet for one attempt's window.
TEST_P(LateReplyTest, BytesOnTheLineKeepTheWaitForOwedRepliesGoing)
{
    fake.Queued.push_back({{2500, "OK\r\n"}});
    fake.Queued.push_back({{2000, "?"}});  // noise at 4000, before the owed answer is overdue
    EXPECT_TRUE(Send(Cmd).Accepted());
    EXPECT_EQ(waiter.Now, 4000u + 2000);
}

// A line that never goes quiet is left three windows after the acceptance.
TEST_P(LateReplyTest, TheWaitForOwedRepliesEndsAfterThreeWindows)
{
    fake.Queued.push_back({{2500, "OK\r\n"}});
    FakeTransport::Reply noise;
    for (int ms = 100; ms < 20000; ms += 100)
        noise.push_back({ms, "?"});
    fake.Queued.push_back(noise);
    EXPECT_TRUE(Send(Cmd).Accepted());
    // the acceptance read at 2500, polled at 2600
    EXPECT_EQ(waiter.Now, (GetParam() ? 2500u : 2600u) + 3 * 2000);
}

TEST_P(LateReplyTest, ATimelyDeviceCostsNoExtraWait)
{
    fake.Default = {{150, "OK\r\n"}};
    EXPECT_TRUE(Send(Cmd).Accepted());
    EXPECT_TRUE(Send(Cmd).Accepted());
    EXPECT_EQ(waiter.Now, GetParam() ? 300u : 400u);
}

INSTANTIATE_TEST_SUITE_P(Modes, LateReplyTest, ::testing::Values(false, true), ReadModeName);

// The fast exchange: a read as soon as bytes are there, waits of at most 20 ms.
struct FastCase {
    const char* Name;
    bool Echo;
    FakeTransport::Reply Reply;  // to every sending, in ms after it
    ExchangeCause Cause;
    Log Expected;
};

void PrintTo(const FastCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FastTest : public ExchangeTest, public ::testing::WithParamInterface<FastCase> {};

const std::string Okay = "OK\r\n";
const Log FastRefusal = {"purge", "write " + Cmd, "wait 20 3", "read 100 7"};

TEST_P(FastTest, ReadsAndDecidesAsSoonAsBytesCome)
{
    const FastCase& c = GetParam();
    fake.Clock = &waiter;
    waiter.EventStepMs = 0;
    fake.Echo = c.Echo;
    fake.Default = c.Reply;
    ExchangeOptions options;
    options.Fast = true;
    const std::string& command = c.Echo ? KeyCmd : Cmd;
    EXPECT_EQ(RunExchange(fake, waiter, command, "OK", "ERROR", options).Cause, c.Cause);
    EXPECT_EQ(fake.Log, c.Expected);
    EXPECT_TRUE(waiter.Sleeps.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FastTest,
    ::testing::Values(
        FastCase{"immediate", false, {{0, Okay}}, ExchangeCause::Accepted,
                 {"purge", "write " + Cmd, "wait 20 0", "read 100 4"}},
        FastCase{"after_50_ms", false, {{50, Okay}}, ExchangeCause::Accepted,
                 {"purge", "write " + Cmd, "wait 20 20", "wait 20 20", "wait 20 10", "read 100 4"}},
        FastCase{"split", false, {{0, "O"}, {5, "K\r\n"}}, ExchangeCause::Accepted,
                 {"purge", "write " + Cmd, "wait 20 0", "read 100 1", "wait 20 5", "read 100 3"}},
        FastCase{"refused", false, {{3, "ERROR\r\n"}}, ExchangeCause::Refused,
                 [] {
                     Log l;
                     for (int i = 0; i < 3; ++i)
                         l.insert(l.end(), FastRefusal.begin(), FastRefusal.end());
                     return l;
                 }()},
        FastCase{"echo_then_ok", true, {{4, Okay}}, ExchangeCause::Accepted,
                 {"purge", "write " + KeyCmd, "wait 20 0", "read 100 " + std::to_string(KeyCmd.size()), "wait 20 4",
                  "read 100 4"}},
        FastCase{"zeros_skipped", false, {{0, std::string("\0\0OK\r\n", 6)}}, ExchangeCause::Accepted,
                 {"purge", "write " + Cmd, "wait 20 0", "read 100 6"}}),
    CaseName());

// A fast acceptance leaves the answer's line end on the line; it must not hide
// the next command's echo, which holds "OK" here.
TEST_F(ExchangeTest, LineEndBeforeAnEchoKeepsTheEchoOutOfTheAnswer)
{
    fake.Clock = &waiter;
    waiter.EventStepMs = 0;
    fake.Default = {{0, "\r\n" + KeyCmd}};
    ExchangeOptions options;
    options.Fast = true;
    EXPECT_EQ(RunExchange(fake, waiter, KeyCmd, "OK", "ERROR", options).Cause, ExchangeCause::NoAnswer);
}

TEST_F(ExchangeTest, FastSilentDeviceCostsThreeWindowsOf2Seconds)
{
    fake.Clock = &waiter;
    waiter.EventStepMs = 0;
    fake.Echo = true;  // an echo alone answers nothing
    ExchangeOptions options;
    options.Fast = true;
    EXPECT_EQ(RunExchange(fake, waiter, KeyCmd, "OK", "ERROR", options).Cause, ExchangeCause::NoAnswer);
    EXPECT_EQ(waiter.Now, 6000u);
    EXPECT_EQ(Writes(), 3);
    EXPECT_EQ(fake.Count("purge"), 3);
    EXPECT_EQ(fake.Count("wait 20 20"), 3 * 100);
    EXPECT_EQ(waiter.EventCalls, 3 * (1 + 100));  // the window's events after each sending and between the waits
    EXPECT_TRUE(waiter.Sleeps.empty());
}

// A port whose wait gives up at once without bytes (a line in error): the
// attempts' windows pass in short sleeps rather than in a spin.
TEST_F(ExchangeTest, FastWaitThatGivesUpAtOnceSleepsBetweenTries)
{
    struct GivesUp : FakeTransport {
        bool WaitForBytes(int) override { return false; }
    } line;
    line.IsOpen = true;
    waiter.EventStepMs = 0;
    ExchangeOptions options;
    options.Fast = true;
    EXPECT_EQ(RunExchange(line, waiter, Cmd, "OK", "ERROR", options).Cause, ExchangeCause::NoAnswer);
    EXPECT_EQ(waiter.Now, 6000u);
    EXPECT_EQ(waiter.Sleeps, std::vector<int>(6000, 1));
    EXPECT_EQ(line.Written.size(), 3u);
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
