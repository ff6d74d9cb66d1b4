/*
 * Checks the one-line text of port settings, five fields parted by commas, and the order of a port
 * list. Settings written by PortParamsText must come back field by field from ParsePortParams, and
 * a text that breaks the form must give a result that is not Ok.
 */
#include <gtest/gtest.h>

#include "Params.h"
#include "PortParams.h"

namespace {

TEST(PortParams, TextCarriesTheParityLetterOfEachCode)
{
    // Indexed by parity code. Code 3 has an empty letter, so its text is COM3,9600,,8,1 and must
    // still parse.
    const char* const letters[4] = {"N", "O", "E", ""};
    for (int parity = 0; parity < 4; ++parity) {
        const std::string text = PortParamsText("COM3", "9600", ParityLetter(PackUartCode(0, 1, parity, 0)), "8", "1");
        EXPECT_EQ(text, std::string("COM3,9600,") + letters[parity] + ",8,1");
        const auto p = ParsePortParams(text);
        ASSERT_TRUE(p.Ok()) << text;
        EXPECT_EQ(p->Name, "COM3");
        EXPECT_EQ(p->Baud, 9600);
        EXPECT_EQ(p->Parity, letters[parity]);
        EXPECT_EQ(p->DataBits, 8);
        EXPECT_EQ(p->StopBits, 1);
    }
}

TEST(PortParams, ReadsAPathAndOtherSettings)
{
    const auto p = ParsePortParams("/dev/pts/3,115200,E,7,2");
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p->Name, "/dev/pts/3");
    EXPECT_EQ(p->Baud, 115200);
    EXPECT_EQ(p->Parity, "E");
    EXPECT_EQ(p->DataBits, 7);
    EXPECT_EQ(p->StopBits, 2);
}

TEST(PortParams, MalformedTextsAreRefused)
{
    // An empty parity field parses, but an empty name or baud does not; parity letters are
    // case-sensitive, so n fails.
    for (const char* text : {"", "COM3", "COM3,9600,N,8", "COM3,9600,N,8,1,1", ",9600,N,8,1", "COM3,,N,8,1",
                             "COM3,fast,N,8,1", "COM3,-9600,N,8,1", "COM3,0,N,8,1", "COM3,9600,n,8,1",
                             "COM3,9600,NONE,8,1", "COM3,9600,N,9,1", "COM3,9600,N,8,3", "COM3,9600,N,8,1.5"})
        EXPECT_FALSE(ParsePortParams(text).Ok()) << text;
}

TEST(SortPortItems, ComPortsByNumberFirstThenTheRestByName)
{
    std::vector<PortItem> ports = {
        {"ttyUSB1", "USB Serial"}, {"COM10", "Prolific USB-to-Serial"}, {"ttyS0", ""},
        {"com3", "Bluetooth"},     {"COM2", ""},                        {"COM0", "zero"},
        {"\\\\.\\COM12", "typed"},
    };
    SortPortItems(ports);
    // Numbers compare as numbers, so com3 precedes COM10, and \\.\COM12 sorts by its 12. COM0
    // falls among the rest.
    EXPECT_EQ(ports, (std::vector<PortItem>{
                         {"COM2", ""},
                         {"com3", "Bluetooth"},
                         {"COM10", "Prolific USB-to-Serial"},
                         {"\\\\.\\COM12", "typed"},
                         {"COM0", "zero"},
                         {"ttyS0", ""},
                         {"ttyUSB1", "USB Serial"},
                     }));
}

} // namespace
