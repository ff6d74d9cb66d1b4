/*
 * Checks the simulated device by the text it returns: a command goes into Answer as a string and
 * the whole reply comes back. Two tables, of accepted and of refused lines, feed one parameterised
 * test that builds a new SimDevice per case, so no case depends on settings left by another. The
 * last test does the opposite: it sends a series of lines to one device and reads the accumulated
 * state through Dump.
 */
#include <gtest/gtest.h>

#include "SimDevice.h"

namespace {

struct AnswerCase {
    const char* Line;
    const char* Reply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase. Without it a failing case would be printed as the raw bytes of two pointers.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.Line;
}

class SimAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SimAnswer, RepliesAsTheDevice)
{
    SimDevice device;
    EXPECT_EQ(device.Answer(GetParam().Line), GetParam().Reply) << GetParam().Line;
}

// Holds the accepting side of the limits: empty fields pass as long as the commas are there
// (@,,,,20 is still five fields), -1 is a valid number, and 128 is the highest variable index
// taken.
INSTANTIATE_TEST_SUITE_P(WellFormed, SimAnswer,
                         ::testing::Values(AnswerCase{"+++++", "4G DTU Enter Config Mode OK\r\n"},
                                           AnswerCase{"AT+CLRVAR?", "OK\r\n"},
                                           AnswerCase{"AT+DSCADDR@iot.example.com,1883,dev1,key1,20", "OK\r\n"},
                                           AnswerCase{"AT+DSCADDR@,,,,20", "OK\r\n"},
                                           AnswerCase{"AT+DTUID@dev1", "OK\r\n"},
                                           AnswerCase{"AT+UARTCFG@9600,8,0,1,120,0,2", "OK\r\n"},
                                           AnswerCase{"AT+HEARTIME@6", "OK\r\n"},
                                           AnswerCase{"AT+PLCFG@0,-1", "OK\r\n"},
                                           AnswerCase{"AT+SETBADDR@100,0", "OK\r\n"},
                                           AnswerCase{"AT+SETVAR@1,D5,1", "OK\r\n"},
                                           AnswerCase{"AT+SETBVAR@128,M0,0", "OK\r\n"},
                                           AnswerCase{"AT+REBOOT", "OK\r\n"},
                                           AnswerCase{"AT+CSQ?", "+CSQ: 24,99\r\nOK\r\n"}));

// Mostly one defect per line, next to a form accepted above. A comma inside the key makes k,e,y,20
// count as extra fields, seven instead of five; indexes 0, 129 and -1 fall just outside 1 to 128.
INSTANTIATE_TEST_SUITE_P(Malformed, SimAnswer,
                         ::testing::Values(AnswerCase{"AT+NOSUCH@1", "ERROR\r\n"},
                                           AnswerCase{"AT+CLRVAR", "ERROR\r\n"},
                                           AnswerCase{"++++", "ERROR\r\n"},
                                           AnswerCase{"AT+DSCADDR@a,1,id,key", "ERROR\r\n"},
                                           AnswerCase{"AT+DSCADDR@a,1,id,k,e,y,20", "ERROR\r\n"},
                                           AnswerCase{"AT+DSCADDR@a,1,id,key,x", "ERROR\r\n"},
                                           AnswerCase{"AT+DTUID@a,b", "ERROR\r\n"},
                                           AnswerCase{"AT+UARTCFG@9600,8,0,1,120,0", "ERROR\r\n"},
                                           AnswerCase{"AT+UARTCFG@9600,8,N,1,120,0,2", "ERROR\r\n"},
                                           AnswerCase{"AT+HEARTIME@", "ERROR\r\n"},
                                           AnswerCase{"AT+HEARTIME@6s", "ERROR\r\n"},
                                           AnswerCase{"AT+PLCFG@0", "ERROR\r\n"},
                                           AnswerCase{"AT+SETBADDR@-,0", "ERROR\r\n"},
                                           AnswerCase{"AT+SETVAR@0,D5,1", "ERROR\r\n"},
                                           AnswerCase{"AT+SETVAR@129,D5,1", "ERROR\r\n"},
                                           AnswerCase{"AT+SETVAR@-1,D5,1", "ERROR\r\n"},
                                           AnswerCase{"AT+SETBVAR@1,,0", "ERROR\r\n"},
                                           AnswerCase{"AT+SETBVAR@1,M-0,0", "ERROR\r\n"},
                                           AnswerCase{"AT+SETVAR@1,\xB1\xE4,0", "ERROR\r\n"},
                                           AnswerCase{"AT+SETVAR@1,D5", "ERROR\r\n"},
                                           AnswerCase{"AT+SETVAR@1,D5,x", "ERROR\r\n"}));

TEST(SimDeviceTest, InformationIsGbkTextEndingInOk)
{
    SimDevice device;
    const std::string info = device.Answer("AT+MINFO");
    EXPECT_NE(info.find("\xD0\xCD\xBA\xC5"), std::string::npos);  // 型号
    EXPECT_NE(info.find("IMEI"), std::string::npos);
    // The leading line break matters: OK must stand on a line of its own, not end a line of data.
    EXPECT_TRUE(info.ends_with("\r\nOK\r\n"));
}

TEST(SimDeviceTest, KeepsTheConfigurationItWasGiven)
{
    SimDevice device;
    // The order carries the test: CLRVAR? must drop OLD, DTUID must replace the dev1 set by
    // DSCADDR, and the refused index 999 must leave no trace, hence Vars=2 below.
    for (const char* line :
         {"AT+SETVAR@3,OLD,0", "AT+CLRVAR?", "AT+DSCADDR@iot.example.com,1883,dev1,,20", "AT+DTUID@dev2",
          "AT+UARTCFG@115200,8,2,2,120,0,2", "AT+HEARTIME@60", "AT+PLCFG@40000,-1", "AT+SETBADDR@100,0",
          "AT+SETVAR@6,D5,1", "AT+SETBVAR@1,M0,0", "AT+SETVAR@999,BAD,0"})
        device.Answer(line);
    EXPECT_EQ(device.Dump(), "CloudAddr=iot.example.com\nCloudPort=1883\nDeviceID=dev2\nDeviceKey=\n"
                             "Uart=115200,8,2,2,120,0,2\nUploadTime=60\nRegisterStart=40000\nStation=-1\n"
                             "CoilStart=100\nVars=2\nSETVAR 6,D5,1\nSETBVAR 1,M0,0\n");
}

} // namespace
