#include <gtest/gtest.h>

#include "AddrNotation.h"

namespace {

TEST(AddrNotationTest, EveryNotationByItsFormAlone)
{
    constexpr AddrArea None = AddrArea::None, Coil = AddrArea::Coil, Reg = AddrArea::Register;
    const struct {
        const char* text;
        AddrArea area;
        const char* number;
    } cases[] = {
        // the list's own, any case, blanks after the prefix
        {"4X(D)100", Reg, "100"}, {"4x(d) 100", Reg, "100"}, {"0X(M)20000", Coil, "20000"}, {"0X(M)1a", Coil, "1a"},
        // IEC, from 0
        {"%MW100", Reg, "100"}, {"%mw0", Reg, "0"}, {"%M20", Coil, "20"}, {"%MX20", Coil, "20"}, {"%mx0", Coil, "0"},
        // x-style, from 1
        {"4x0101", Reg, "100"}, {"4X1", Reg, "0"}, {"4x65536", Reg, "65535"}, {"0x0021", Coil, "20"},
        {"0X1", Coil, "0"}, {"4x0", Reg, "-1"},
        // Modicon, five or six digits led by 4 or 0, from 1
        {"40001", Reg, "0"}, {"40101", Reg, "100"}, {"49999", Reg, "9998"}, {"400001", Reg, "0"},
        {"400101", Reg, "100"}, {"465536", Reg, "65535"}, {"00001", Coil, "0"}, {"00021", Coil, "20"},
        {"000001", Coil, "0"}, {"40000", Reg, "-1"},
        // plain numbers: fewer digits, more digits, or another first digit
        {"100", None, "100"}, {"4001", None, "4001"}, {"0001", None, "0001"}, {"0", None, "0"},
        {"20000", None, "20000"}, {"30001", None, "30001"}, {"10001", None, "10001"}, {"4000001", None, "4000001"},
        // no notation: left to the editor's integer check
        {"%MW1a", None, "%MW1a"}, {"%MD100", None, "%MD100"}, {"4x", None, "4x"}, {"4x1234567", None, "4x1234567"},
        {"1x0001", None, "1x0001"}, {"", None, ""},
    };
    for (const auto& c : cases) {
        const AddrNotation n = ReadAddrNotation(c.text);
        EXPECT_EQ(n.Area, c.area) << c.text;
        EXPECT_EQ(n.Number, c.number) << c.text;
    }
}

} // namespace
