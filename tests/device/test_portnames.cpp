// Windows port names: the forms a user types or the system lists, one port each.
#include <gtest/gtest.h>

#include "PortNames.h"

namespace {

TEST(PortNames, ComPortsInEveryFormOpenAsTheLibraryWantsThem)
{
    const struct {
        const char* Typed;
        const char* Opened;
        // ComNumber drops leading zeros, so COM007 gives 7 though its opened name keeps them.
        // Empty means no usable number, as for COM0.
        const char* Number;
    } cases[] = {
        {"COM3", "COM3", "3"},
        {"com3", "COM3", "3"},
        {"COM10", "COM10", "10"},
        {"com10", "COM10", "10"},
        {"\\\\.\\COM10", "COM10", "10"},
        {"\\\\.\\com256", "COM256", "256"},
        {"COM007", "COM007", "7"},
        {"COM0", "COM0", ""},
        {"COMX", "COMX", ""},
        {"COM", "COM", ""},
        {"\\\\.\\pipe\\x", "\\\\.\\pipe\\x", ""},
        {"/dev/ttyUSB0", "/dev/ttyUSB0", ""},
        {"ttyS0", "ttyS0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(WindowsPortName(c.Typed), c.Opened);
        EXPECT_EQ(ComNumber(c.Typed), c.Number);
    }
}

} // namespace
