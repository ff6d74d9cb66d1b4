/*
 * Checks how a project becomes AT commands and how these are sent, without a device.
 * BuildDownloadCommands gives seven fixed commands and then one per variable record, so the tests
 * can pick the fixed ones by index. CheckCommandTexts names the first field whose content cannot
 * go into such a command. DownloadConfiguration gets the list with a FakeTransport, which records
 * the writes and answers from a script, and a FakeWaiter, which records the sleeps. The timing
 * tests set fake.Clock to the waiter, so that both share one time and answers come due as the
 * waiter moves on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "CaseName.h"
#include "Download.h"
#include "ExampleProject.h"
#include "FakeTransport.h"
#include "FakeWaiter.h"
#include "Params.h"

namespace {

using Commands = std::vector<std::string>;

// The full list in its fixed order, which the other tests rely on: 1 is the server, 2 the device
// ID, 3 the serial settings, 4 the upload time, 5 and 6 the window starts, and the records begin
// at 7.
TEST(BuildDownloadCommands, WorkedExample)
{
    EXPECT_EQ(BuildDownloadCommands(*ExampleProject()), (Commands{
                                                           "AT+CLRVAR?\r\n",
                                                           "AT+DSCADDR@iot.example.com,1883,dev1,key1,20\r\n",
                                                           "AT+DTUID@dev1\r\n",
                                                           "AT+UARTCFG@9600,8,0,1,120,0,2\r\n",
                                                           "AT+HEARTIME@6\r\n",
                                                           "AT+PLCFG@0,1\r\n",
                                                           "AT+SETBADDR@0,0\r\n",
                                                           "AT+SETVAR@6,D5,1\r\n",
                                                           "AT+SETBVAR@1,M0,0\r\n",
                                                       }));
}

// The fields are told apart by position, so an empty key has to leave its two commas standing;
// dropping one would move the 20 into the key's place.
TEST(BuildDownloadCommands, EmptyTextsLeaveNothingBetweenCommas)
{
    auto p = ExampleProject();
    SetParamText(p->Params.DeviceKey, "");
    EXPECT_EQ(BuildDownloadCommands(*p)[1], "AT+DSCADDR@iot.example.com,1883,dev1,,20\r\n");
}

TEST(BuildDownloadCommands, GbkTextsGoOutByteForByte)
{
    auto p = ExampleProject();
    SetParamText(p->Params.DeviceID, "\xC9\xE8\xB1\xB8");  // 设备
    EXPECT_EQ(BuildDownloadCommands(*p)[2], "AT+DTUID@\xC9\xE8\xB1\xB8\r\n");
}

TEST(BuildDownloadCommands, RecordsGoInTableOrderWhateverTheirKind)
{
    auto p = std::make_unique<Project>();
    p->Params.PLCVar = 100;
    // Type 0 counts from PLCBVar, the other types used here from PLCVar. The two kinds are
    // numbered separately, M2 being 201 - 200 + 1 = 2, yet they stay interleaved as in the table.
    p->Params.PLCBVar = 200;
    AddVar(*p, 0, 200, "M1", 2);  // a coil's decimal places are sent too
    AddVar(*p, 3, 100, "D1");
    AddVar(*p, 0, 201, "M2");
    AddVar(*p, 7, 101, "D2");
    const Commands c = BuildDownloadCommands(*p);
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(Commands(c.begin() + 7, c.end()),
              (Commands{"AT+SETBVAR@1,M1,2\r\n", "AT+SETVAR@1,D1,0\r\n", "AT+SETBVAR@2,M2,0\r\n", "AT+SETVAR@2,D2,0\r\n"}));
}

// One record at Addr in a window that begins at Start. Type decides which of the two window starts
// is set; the other keeps its default.
struct NumberCase {
    unsigned Type;
    uint16_t Start;
    uint16_t Addr;
    const char* Command;
};

class VariableNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(VariableNumber, IsThePositionInItsWindow)
{
    const NumberCase& c = GetParam();
    auto p = std::make_unique<Project>();
    (c.Type == 0 ? p->Params.PLCBVar : p->Params.PLCVar) = c.Start;
    AddVar(*p, c.Type, c.Addr, "V");
    // Guards the row itself: an address outside the window has no valid number, and the comparison
    // below would mean nothing.
    ASSERT_TRUE(AddrInWindow(c.Addr, c.Type, p->Params.PLCVar, p->Params.PLCBVar));
    EXPECT_EQ(BuildDownloadCommands(*p).back(), c.Command);
}

// Both ends of the 128 addresses, numbered Addr - Start + 1: 127 from 0 gives 128. The starts at
// 40000 and 65408 lie above the signed 16-bit range, and 65535 is the last address there is, 65408
// + 127.
INSTANTIATE_TEST_SUITE_P(Windows, VariableNumber,
                         ::testing::Values(NumberCase{1, 0, 0, "AT+SETVAR@1,V,0\r\n"},
                                           NumberCase{1, 0, 127, "AT+SETVAR@128,V,0\r\n"},
                                           NumberCase{0, 16384, 16384, "AT+SETBVAR@1,V,0\r\n"},
                                           NumberCase{0, 16384, 16511, "AT+SETBVAR@128,V,0\r\n"},
                                           NumberCase{1, 40000, 40000, "AT+SETVAR@1,V,0\r\n"},
                                           NumberCase{1, 40000, 40127, "AT+SETVAR@128,V,0\r\n"},
                                           NumberCase{0, 65408, 65535, "AT+SETBVAR@128,V,0\r\n"}),
                         [](const testing::TestParamInfo<NumberCase>& row) {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // and underscores. Address 127 from 0 becomes Word127From0.
                             return std::string(row.param.Type == 0 ? "Bit" : "Word") + std::to_string(row.param.Addr)
                                 + "From" + std::to_string(row.param.Start);
                         });

// Read as signed 16-bit numbers, 40000 would go out as -25536 and 65535 as -1, while the station's
// -1 must keep its sign.
TEST(BuildDownloadCommands, WindowStartsAreUnsignedAndTheStationSigned)
{
    auto p = std::make_unique<Project>();
    p->Params.PLCVar = 40000;
    p->Params.PLCBVar = 65535;
    p->Params.PLCAddr = -1;
    const Commands c = BuildDownloadCommands(*p);
    EXPECT_EQ(c[5], "AT+PLCFG@40000,-1\r\n");
    EXPECT_EQ(c[6], "AT+SETBADDR@65535,0\r\n");
}

struct UartCase {
    uint16_t Code;
    int16_t UploadTime;
    const char* Uart;
    const char* Heart;
};

class SerialAndUpload : public ::testing::TestWithParam<UartCase> {};

// The upload time is brought into 6 to 3000 before it is sent: 5 and -20 become 6, 3001 becomes
// 3000, and both limits pass unchanged.
TEST_P(SerialAndUpload, ComeFromUartCodeAndTheSpinBoxRange)
{
    auto p = std::make_unique<Project>();
    p->Params.UartCode = GetParam().Code;
    p->Params.UploadTime = GetParam().UploadTime;
    const Commands c = BuildDownloadCommands(*p);
    EXPECT_EQ(c[3], GetParam().Uart);
    EXPECT_EQ(c[4], GetParam().Heart);
}

// The first two codes differ in one bit, which turns 7 data bits into 8. PackUartCode takes
// selector positions, not values: (2, 0, 1, 0) is 38400 baud, 7 data bits, parity 1 and 1 stop
// bit. The last three numbers of the command do not depend on the code.
INSTANTIATE_TEST_SUITE_P(
    Values, SerialAndUpload,
    ::testing::Values(UartCase{0x0800, 5, "AT+UARTCFG@9600,7,0,1,120,0,2\r\n", "AT+HEARTIME@6\r\n"},
                      UartCase{0x0810, 6, "AT+UARTCFG@9600,8,0,1,120,0,2\r\n", "AT+HEARTIME@6\r\n"},
                      UartCase{0x2419, 3000, "AT+UARTCFG@115200,8,2,2,120,0,2\r\n", "AT+HEARTIME@3000\r\n"},
                      UartCase{PackUartCode(2, 0, 1, 0), 3001, "AT+UARTCFG@38400,7,1,1,120,0,2\r\n",
                               "AT+HEARTIME@3000\r\n"},
                      UartCase{PackUartCode(3, 1, 0, 1), -20, "AT+UARTCFG@57600,8,0,2,120,0,2\r\n",
                               "AT+HEARTIME@6\r\n"}));

// 7 fixed commands and 1000 records. The last record has i = 999, which is odd and so a word, at
// address 999 % 128 = 103, number 104.
TEST(BuildDownloadCommands, FullTableGives1007Commands)
{
    auto p = std::make_unique<Project>();
    for (int i = 0; i < MaxVarCount; ++i)
        AddVar(*p, i % 2 == 0 ? 0u : 1u, static_cast<uint16_t>(i % 128), "V" + std::to_string(i));
    const Commands c = BuildDownloadCommands(*p);
    ASSERT_EQ(c.size(), 1007u);
    EXPECT_EQ(c.back(), "AT+SETVAR@104,V999,0\r\n");
}

struct FramingCase {
    const char* Name;
    int Field;  // 0..3 the four texts, 4 a part name
    std::string Text;
    const char* Label;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FramingCase& c, std::ostream* os)
{
    *os << c.Name;
}

class Framing : public ::testing::TestWithParam<FramingCase> {};

// A comma separates the fields of a command and CR LF ends it, so any of these characters inside a
// text would shift the fields or cut the command in two.
TEST_P(Framing, NamesTheField)
{
    const FramingCase& c = GetParam();
    auto p = ExampleProject();
    // The order must match Field 0 to 3 of the cases.
    ParamText* texts[] = {&p->Params.CloudAddr, &p->Params.CloudPort, &p->Params.DeviceID, &p->Params.DeviceKey};
    if (c.Field < 4)
        SetParamText(*texts[c.Field], c.Text);
    else
        p->VarTable[1].SetText(VarRecord::PartNameField, Gbk(c.Text));
    const auto problem = CheckCommandTexts(*p);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->Field, c.Label);
    // -1 stands for a text of the project's settings; a problem in a record gives its index in
    // VarTable, here the second one.
    EXPECT_EQ(problem->VarIndex, c.Field < 4 ? -1 : 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, Framing,
                         ::testing::Values(FramingCase{"addr_comma", 0, "a,b", "域名"},
                                           FramingCase{"port_cr", 1, "18\r83", "端口号"},
                                           FramingCase{"id_lf", 2, "dev\n1", "设备ID"},
                                           FramingCase{"key_comma", 3, "k,ey", "设备密钥"},
                                           FramingCase{"part_name_comma", 4, "D,5", "对接名称"},
                                           FramingCase{"part_name_crlf", 4, "D5\r\n", "对接名称"}),
                         CaseName());

TEST(CheckCommandTexts, CleanProjectPassesAndTheFirstProblemIsNamed)
{
    auto p = ExampleProject();
    EXPECT_FALSE(CheckCommandTexts(*p).has_value());
    SetParamText(p->Params.DeviceKey, "a,b");
    SetParamText(p->Params.CloudAddr, "a,b");
    // The key was spoiled first, but the address is named: the order of the check counts, not the
    // order of the changes.
    EXPECT_EQ(CheckCommandTexts(*p)->Field, "域名");
}

// 0x0810 is a valid code in the serial tests above. 0x0812 and 0x0C10 are each one bit away from
// it and must be refused, not rounded to the nearest setting. The label names the group of
// settings, as the code holds them all in one number.
TEST(CheckCommandTexts, RefusesSerialSettingsNoSelectorHolds)
{
    for (uint16_t code : {uint16_t(0x0000), uint16_t(0x080C), uint16_t(0x0820), uint16_t(0x0812), uint16_t(0x0C10)}) {
        auto p = ExampleProject();
        p->Params.UartCode = code;
        const auto problem = CheckCommandTexts(*p);
        ASSERT_TRUE(problem.has_value()) << code;
        EXPECT_EQ(problem->Field, "PLC端参数设置");
    }
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An open port and a device that accepts each command after 1 ms. Tests that need
        // something else change it before they run the download.
        fake.IsOpen = true;
        fake.Default = {{1, "OK\r\n"}};
    }

    // Runs with the default options, which leave fast mode off, and collects the progress. Tests
    // that set options call DownloadConfiguration themselves.
    DownloadOutcome Run(const Commands& commands)
    {
        return DownloadConfiguration(fake, waiter, commands, [this](int percent) { progress.push_back(percent); });
    }

    FakeTransport fake;
    FakeWaiter waiter;
    std::vector<int> progress;
};

TEST_F(DownloadTest, EmptyTableSendsSevenCommandsAndReaches100)
{
    auto p = std::make_unique<Project>();
    const Commands commands = BuildDownloadCommands(*p);
    const DownloadOutcome o = Run(commands);
    EXPECT_TRUE(o.Accepted);
    EXPECT_EQ(o.FailedIndex, -1);
    EXPECT_EQ(fake.Written, commands);
    // One report at the start and one after each accepted command, rounded down: 2 of 7 is 28.57
    // and shows as 28.
    EXPECT_EQ(progress, (std::vector<int>{0, 14, 28, 42, 57, 71, 85, 100}));
}

TEST_F(DownloadTest, RefusedCommandStopsTheDownload)
{
    fake.On("AT+DTUID@", {{1, "ERROR\r\n"}});
    const Commands commands = BuildDownloadCommands(*ExampleProject());
    const DownloadOutcome o = Run(commands);
    EXPECT_FALSE(o.Accepted);
    EXPECT_FALSE(o.Cancelled);
    EXPECT_EQ(o.FailedIndex, 2);
    EXPECT_EQ(o.Cause, ExchangeCause::Refused);
    EXPECT_EQ(o.AcceptedCount, 2);
    EXPECT_EQ(o.LastReply, "ERROR\r\n");
    // A refused command is sent three times before the download gives up, and nothing after it
    // goes out. Progress stays at 2 of 9 commands, 22 percent.
    EXPECT_EQ(fake.Written, (Commands{commands[0], commands[1], commands[2], commands[2], commands[2]}));
    EXPECT_EQ(progress, (std::vector<int>{0, 11, 22}));
}

TEST_F(DownloadTest, FullTableMovesThroughEveryPercent)
{
    auto p = std::make_unique<Project>();
    for (int i = 0; i < MaxVarCount; ++i)
        AddVar(*p, 1, static_cast<uint16_t>(i % 128), "V");
    ASSERT_TRUE(Run(BuildDownloadCommands(*p)).Accepted);
    // 1007 commands give 1008 reports. One command is less than one percent, so rounding down
    // cannot skip a value, and all 101 from 0 to 100 appear.
    ASSERT_EQ(progress.size(), 1008u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(std::set<int>(progress.begin(), progress.end()).size(), 101u);  // 0 to 100, none skipped
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(DownloadTest, CancelledWaiterEndsTheDownload)
{
    // The third sleep falls after the third command has gone out. FailedIndex 3 is therefore the
    // fourth command, which was not sent.
    waiter.CancelAtSleep = 3;
    const DownloadOutcome o = Run(BuildDownloadCommands(*ExampleProject()));
    EXPECT_FALSE(o.Accepted);
    EXPECT_TRUE(o.Cancelled);
    EXPECT_EQ(fake.Written.size(), 3u);
    EXPECT_EQ(o.FailedIndex, 3);
}

// A stop is gentler than a cancel: the command already sent may still get its answer and counts as
// accepted, hence 2. The outcome has a flag of its own for each, so callers can tell them apart.
TEST_F(DownloadTest, StopEndsAfterTheCommandInFlight)
{
    const Commands commands = BuildDownloadCommands(*ExampleProject());
    DownloadOptions options;
    // asked while the second command waits for its answer
    options.StopRequested = [this] { return fake.Written.size() >= 2; };
    const DownloadOutcome o = DownloadConfiguration(fake, waiter, commands, nullptr, options);
    EXPECT_TRUE(o.Stopped);
    EXPECT_FALSE(o.Accepted);
    EXPECT_FALSE(o.Cancelled);
    EXPECT_EQ(o.AcceptedCount, 2);
    EXPECT_EQ(fake.Written, (Commands{commands[0], commands[1]}));
}

TEST_F(DownloadTest, StopDuringASilentCommandSendsItNoMore)
{
    // An empty script means no answer at all. Without the stop the command would be sent again;
    // with it, the one sending stays alone and is not counted as accepted.
    fake.On("AT+DSCADDR@", {});
    const Commands commands = BuildDownloadCommands(*ExampleProject());
    DownloadOptions options;
    options.StopRequested = [this] { return waiter.Sleeps.size() >= 4; };
    const DownloadOutcome o = DownloadConfiguration(fake, waiter, commands, nullptr, options);
    EXPECT_TRUE(o.Stopped);
    EXPECT_EQ(o.AcceptedCount, 1);
    EXPECT_EQ(o.FailedIndex, 1);
    EXPECT_EQ(fake.Written, (Commands{commands[0], commands[1]}));
}

TEST_F(DownloadTest, FastModeLeavesTheGapAfterEachAcceptance)
{
    fake.Clock = &waiter;
    fake.Default = {{0, "OK\r\n"}};
    const Commands commands = BuildDownloadCommands(*ExampleProject());
    for (int gap : {0, 30}) {
        // The same waiter serves both rounds, so the sleeps of the first must not be counted in
        // the second.
        waiter.Sleeps.clear();
        DownloadOptions options;
        options.Fast = true;
        options.GapMs = gap;
        EXPECT_TRUE(DownloadConfiguration(fake, waiter, commands, nullptr, options).Accepted);
        // The gap lies between commands, so nine commands give eight sleeps and none follows the
        // last. A gap of 0 must not sleep at all, not even for 0 ms.
        EXPECT_EQ(waiter.Sleeps, std::vector<int>(gap ? commands.size() - 1 : 0, gap));
    }
}

// How a fast command follows the answer that accepted the one before.
struct FastPaceCase {
    const char* Name;
    FakeTransport::Reply Reply;  // to every sending, in ms after it
    bool Echo;
    uint32_t GapMs;      // from a write to the next
    const char* Before;  // what ends an answer: its last read, or the line end's wait running out
};

void PrintTo(const FastPaceCase& c, std::ostream* os)
{
    *os << c.Name;
}

// DownloadTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FastPaceTest : public DownloadTest, public ::testing::WithParamInterface<FastPaceCase> {};

TEST_P(FastPaceTest, NextCommandFollowsTheCompleteAnswerWithoutAWait)
{
    const FastPaceCase& c = GetParam();
    fake.Clock = &waiter;
    fake.Echo = c.Echo;
    fake.Default = c.Reply;
    // Puts the waits into the transport's own log, so that reads, waits, purges and writes can be
    // checked in the order they happened.
    waiter.SharedLog = &fake.Log;
    waiter.EventStepMs = 0;
    const Commands commands = BuildDownloadCommands(*ExampleProject());
    DownloadOptions options;
    options.Fast = true;
    ASSERT_TRUE(DownloadConfiguration(fake, waiter, commands, nullptr, options).Accepted);
    ASSERT_EQ(fake.Written, commands);
    for (size_t k = 1; k < commands.size(); ++k)
        EXPECT_EQ(fake.WrittenAt[k] - fake.WrittenAt[k - 1], c.GapMs) << k;
    // Between what completed an answer and the next command: the purge alone.
    const auto first = std::find_if(fake.Log.begin(), fake.Log.end(),
                                    [](const std::string& e) { return e.starts_with("write "); });
    // Starts behind the first write, which follows no answer. For the others the entry just before
    // must be the purge, and the one before that the read or wait that completed the answer.
    for (auto e = first + 1; e != fake.Log.end(); ++e) {
        if (!e->starts_with("write "))
            continue;
        EXPECT_EQ(*(e - 1), "purge");
        EXPECT_TRUE((e - 2)->starts_with(c.Before)) << *(e - 2);
    }
    EXPECT_TRUE(waiter.Sleeps.empty());
}

// The gap runs to the last piece of the answer: split takes 9 ms, not 3, because the K and the
// line end come later. Without a line end it is 3 + 20 = 23 ms.
INSTANTIATE_TEST_SUITE_P(
    Answers, FastPaceTest,
    ::testing::Values(FastPaceCase{"whole", {{7, "OK\r\n"}}, false, 7, "read "},
                      FastPaceCase{"split", {{3, "O"}, {9, "K\r\n"}}, false, 9, "read "},
                      FastPaceCase{"echoed", {{5, "OK\r\n"}}, true, 5, "read "},
                      // the line end is part of the answer: the next command waits for it
                      FastPaceCase{"line_end_later", {{3, "OK"}, {8, "\r\n"}}, false, 8, "read "},
                      // a device that ends no line costs the 20 ms the line end is waited for
                      FastPaceCase{"no_line_end", {{3, "OK"}}, false, 3 + 20, "wait 20 20"}),
    CaseName());

// A device later than one sending's window answers every sending: the next
// command waits until the answers owed to the earlier sendings have come.
TEST_F(DownloadTest, FastCommandNeverGoesOutWhileAnAnswerIsOwed)
{
    // Both delays are longer than one sending's window, so each command is sent a second time
    // before its first answer arrives. That leaves a second answer on its way when the command is
    // accepted.
    fake.Clock = &waiter;
    waiter.EventStepMs = 0;
    fake.Default = {{2500, "OK\r\n"}};
    fake.On("AT+DTUID@", {{2100, "OK\r\n"}});
    // Must repeat the delays scripted just above, as the expected times are worked out from it.
    const auto lateness = [](const std::string& command) { return command.starts_with("AT+DTUID@") ? 2100u : 2500u; };
    const Commands commands = BuildDownloadCommands(*ExampleProject());
    DownloadOptions options;
    options.Fast = true;
    ASSERT_TRUE(DownloadConfiguration(fake, waiter, commands, nullptr, options).Accepted);
    ASSERT_EQ(fake.Written.size(), 2 * commands.size());  // each sent twice
    for (size_t k = 0; k < fake.Written.size(); ++k)
        for (size_t j = 0; j < k; ++j)
            if (fake.Written[j] != fake.Written[k]) {
                // Sending k may not leave before the answer to any earlier sending of a different
                // command is due. Sent too early, it could take that late OK for its own.
                EXPECT_GE(fake.WrittenAt[k], fake.WrittenAt[j] + lateness(fake.Written[j])) << j << " before " << k;
            }
    // and not later: the next command goes out as the last owed answer comes
    for (size_t k = 2; k < fake.Written.size(); k += 2)
        EXPECT_EQ(fake.WrittenAt[k], fake.WrittenAt[k - 1] + lateness(fake.Written[k - 1])) << k;
}

// A stop asked for during a long gap ends it within one slice of the wait.
TEST_F(DownloadTest, StopEndsTheGap)
{
    fake.Clock = &waiter;
    fake.Default = {{0, "OK\r\n"}};
    const Commands commands = BuildDownloadCommands(*ExampleProject());
    DownloadOptions options;
    options.Fast = true;
    options.GapMs = 60000;
    // True as soon as one sleep is recorded, so the stop comes up inside the first gap. The 60 s
    // must therefore be slept in slices of at most 50 ms with the stop checked in between, or it
    // would be noticed a minute late.
    options.StopRequested = [this] { return !waiter.Sleeps.empty(); };
    const DownloadOutcome o = DownloadConfiguration(fake, waiter, commands, nullptr, options);
    EXPECT_TRUE(o.Stopped);
    EXPECT_EQ(o.AcceptedCount, 1);
    EXPECT_EQ(fake.Written, Commands{commands[0]});
    ASSERT_EQ(waiter.Sleeps.size(), 1u);
    EXPECT_LE(waiter.Sleeps[0], 50);
}

// A closed port fails at the first command with a cause of its own, so it is not mistaken for a
// refusal by the device.
TEST_F(DownloadTest, PortGoneSendsNothing)
{
    fake.IsOpen = false;
    const DownloadOutcome o = Run(BuildDownloadCommands(*ExampleProject()));
    EXPECT_EQ(o.FailedIndex, 0);
    EXPECT_EQ(o.Cause, ExchangeCause::PortClosed);
    EXPECT_TRUE(fake.Written.empty());
}

} // namespace
