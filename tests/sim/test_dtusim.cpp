#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "CaseName.h"
#include "FileBytes.h"
#include "SimProcess.h"

namespace {

std::string TempPath(const char* name)
{
    return std::string(testing::TempDir()) + "dtusim_" + std::to_string(getpid()) + "_" + name;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

TEST(DtusimProgram, HelpNamesEveryOption)
{
    SimProcess sim({"--help"});
    std::string help = sim.Path + "\n" + sim.RestOfOutput();
    EXPECT_EQ(sim.Wait(), 0);
    for (const char* option : {"--link", "--dump", "--log", "--echo", "--chunk", "--chunk-gap", "--delay", "--silent",
                               "--error-at", "--refuse", "--zeros", "--vanish-after", "--duration", "--imei",
                               "--appear-after"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(DtusimProgram, RefusesAnUnknownOption)
{
    SimProcess sim({"--no-such-option"});
    EXPECT_EQ(sim.Wait(), 2);
}

TEST(DtusimProgram, LinkLivesAsLongAsTheSimulator)
{
    const std::string link = TempPath("link");
    unlink(link.c_str());
    SimProcess sim({"--link", link});
    ASSERT_FALSE(sim.Path.empty());
    char target[256] = {};
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), sim.Path);
    {
        SimClient client(link);
        EXPECT_EQ(client.Ask("+++++\n"), "4G DTU Enter Config Mode OK\r\n");
    }
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
    EXPECT_FALSE(Exists(link));
}

// A unit plugged in later and pulled out at the end: no terminal and no link
// before --appear-after, then its own IMEI, and the link gone with it.
TEST(DtusimProgram, AppearsLateWithItsImeiAndVanishesWithItsLink)
{
    const std::string link = TempPath("late");
    unlink(link.c_str());
    const auto started = std::chrono::steady_clock::now();
    SimProcess sim({"--link", link, "--appear-after", "0.6", "--imei", "860000000000042", "--duration", "2"});
    ASSERT_FALSE(sim.Path.empty());
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(600));
    ASSERT_TRUE(Exists(link));
    {
        SimClient client(link);
        const std::string info = client.Ask("AT+MINFO\r\n");
        EXPECT_NE(info.find("IMEI\xA3\xBA" "860000000000042\r\n"), std::string::npos) << info;
    }
    EXPECT_EQ(sim.Wait(), 0);
    EXPECT_FALSE(Exists(link));
}

TEST(DtusimProgram, RefusesABadImeiOrDelay)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--imei", "86-00"}, {"--imei", ""}, {"--appear-after", "soon"}, {"--appear-after", "-1"}}) {
        SimProcess sim(args);
        EXPECT_EQ(sim.Wait(), 2) << args[0] << " " << args[1];
    }
}

TEST(DtusimProgram, EndsCleanlyAtTheEndOfItsDuration)
{
    const std::string link = TempPath("duration");
    SimProcess sim({"--link", link, "--duration", "1"});
    ASSERT_TRUE(Exists(link));
    EXPECT_EQ(sim.Wait(5000), 0);
    EXPECT_FALSE(Exists(link));
}

TEST(DtusimProgram, AnswersEachClientInTurnAndDumpsWhatItWasGiven)
{
    SimProcess sim({"--dump"});
    {
        SimClient first(sim.Path);
        EXPECT_EQ(first.Ask("AT+DSCADDR@iot.example.com,1883,dev1,key1,20\r\n"), "OK\r\n");
    }
    SimClient second(sim.Path);
    EXPECT_EQ(second.Ask("AT+SETVAR@6,D5,1\r\n"), "OK\r\n");
    EXPECT_EQ(second.Ask("AT+CSQ?\r\n"), "+CSQ: 24,99\r\nOK\r\n");
    sim.Signal(SIGUSR1);
    EXPECT_EQ(sim.ReadLine(), "CloudAddr=iot.example.com");
    EXPECT_EQ(sim.Stop(SIGINT), 0);
    const std::string atExit = sim.RestOfOutput();
    EXPECT_NE(atExit.find("DeviceKey=key1\n"), std::string::npos);
    EXPECT_TRUE(atExit.ends_with("Vars=1\nSETVAR 6,D5,1\n")) << atExit;
}

TEST(DtusimProgram, LogsEveryCommandLineAsReceived)
{
    const std::string log = TempPath("log");
    unlink(log.c_str());
    SimProcess sim({"--log", log});
    SimClient client(sim.Path);
    client.Ask("+++++\n");
    client.Ask("AT+SETVAR@1,\xB1\xE4,0\r\n");  // bytes of a GBK name, refused but logged
    client.Ask("nonsense\r\n");
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_EQ(FileBytes(log), "+++++\nAT+SETVAR@1,\xB1\xE4,0\nnonsense\n");
    unlink(log.c_str());
}

struct MisbehaviourCase {
    const char* Name;
    std::vector<std::string> Args;
    std::vector<std::string> Commands;
    std::vector<std::string> Replies;
};

void PrintTo(const MisbehaviourCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DtusimMisbehaviour : public ::testing::TestWithParam<MisbehaviourCase> {};

TEST_P(DtusimMisbehaviour, AnswersAsTold)
{
    const MisbehaviourCase& c = GetParam();
    SimProcess sim(c.Args);
    SimClient client(sim.Path);
    for (size_t i = 0; i < c.Commands.size(); ++i)
        EXPECT_EQ(client.Ask(c.Commands[i], 1000), c.Replies[i]) << i;
}

const std::string Enter = "+++++\n";
const std::string Heart = "AT+HEARTIME@6\r\n";
const std::string Var = "AT+SETVAR@1,D5,1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Options, DtusimMisbehaviour,
    ::testing::Values(
        MisbehaviourCase{"echo", {"--echo"}, {Heart}, {Heart + "OK\r\n"}},
        MisbehaviourCase{"error_at", {"--error-at", "2", "--error-at", "3"}, {Heart, Heart, Heart, Heart},
                         {"OK\r\n", "ERROR\r\n", "ERROR\r\n", "OK\r\n"}},
        MisbehaviourCase{"refuse", {"--refuse", "AT+SETVAR"}, {Var, Heart, Var}, {"ERROR\r\n", "OK\r\n", "ERROR\r\n"}},
        MisbehaviourCase{"zeros", {"--zeros"}, {"AT+CSQ?\r\n"}, {std::string("\0\0+CSQ: 24,99\r\n\0OK\r\n", 20)}},
        MisbehaviourCase{"silent", {"--silent"}, {Enter}, {""}},
        MisbehaviourCase{"delay", {"--delay", "300"}, {Enter}, {"4G DTU Enter Config Mode OK\r\n"}}),
    CaseName());

TEST(DtusimProgram, ChunksArriveAsSeparatePieces)
{
    SimProcess sim({"--chunk", "4", "--chunk-gap", "40"});
    SimClient client(sim.Path);
    EXPECT_EQ(client.Ask(Enter), "4G DTU Enter Config Mode OK\r\n");
    EXPECT_GT(client.Reads, 1);
}

// At 1200 baud a byte takes 8.3 ms on the line: the command is taken and the
// answer sent at that pace, the answer's bytes coming one by one.
TEST(DtusimProgram, BaudPacesWhatItTakesAndSends)
{
    SimProcess help({"--help"});
    EXPECT_NE(help.RestOfOutput().find("--baud"), std::string::npos);

    SimProcess sim({"--baud", "1200", "--echo"});
    SimClient client(sim.Path);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.Ask(Heart), Heart + "OK\r\n");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const size_t bytes = Heart.size() * 2 + 4;  // the command, its echo, the answer
    EXPECT_GE(elapsed, std::chrono::microseconds(bytes * 10 * 1000000 / 1200));
    EXPECT_GT(client.Reads, 2);
}

TEST(DtusimProgram, VanishingHangsUpTheClientAndRemovesTheLink)
{
    const std::string link = TempPath("vanish");
    SimProcess sim({"--vanish-after", "2", "--link", link});
    SimClient client(sim.Path);
    EXPECT_EQ(client.Ask(Heart), "OK\r\n");
    EXPECT_EQ(client.Ask(Heart), "");
    EXPECT_TRUE(client.HungUp);
    EXPECT_EQ(sim.Wait(), 0);
    EXPECT_FALSE(Exists(link));
}

} // namespace
