/*
 * Checks that SignalStrengthLine finds the number after +CSQ: in a raw reply, echoed or not, and
 * puts it into words, or gives an empty text without one.
 */
#include <gtest/gtest.h>

#include "SignalStrength.h"

namespace {

TEST(SignalStrengthTest, ReadsTheCsqValueInWords)
{
    struct Case {
        const char* reply;
        const char* line;
    };
    // The dBm figure is twice the value minus 113: 17 gives -79. Rows 9 and 10, 14 and 15, 19 and
    // 20 straddle the word limits.
    const Case cases[] = {
        {"+CSQ: 17,99\r\nOK\r\n", "信号强度 17（约 -79 dBm，良好）"},
        {"+CSQ: 0,0\r\n", "信号强度 0（约 -113 dBm，弱）"},
        {"+CSQ: 9,0", "信号强度 9（约 -95 dBm，弱）"},
        {"+CSQ: 10,0", "信号强度 10（约 -93 dBm，一般）"},
        {"+CSQ: 14,0", "信号强度 14（约 -85 dBm，一般）"},
        {"+CSQ: 15,0", "信号强度 15（约 -83 dBm，良好）"},
        {"+CSQ: 19,0", "信号强度 19（约 -75 dBm，良好）"},
        {"+CSQ: 20,0", "信号强度 20（约 -73 dBm，极好）"},
        {"AT+CSQ?\r\r\n+CSQ:31,99\r\nOK\r\n", "信号强度 31（约 -51 dBm，极好）"},  // echoed, no blank
        {"+CSQ: 99,99\r\nOK\r\n", "信号强度 99（未知）"},
        {"+CSQ: 32,99", "信号强度 32（未知）"},
        {"OK\r\n", ""},
        {"", ""},
        {"+CSQ: ,99", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chinese(SignalStrengthLine(c.reply)), c.line) << c.reply;
}

} // namespace
