/*
 * Checks how the texts typed for a project's parameters become stored values and are shown again,
 * and how variable addresses are held against them. Entry builds a valid form and AddVar fills the
 * variable table; CommitParams then converts and stores field by field and looks for variables
 * outside the register and coil windows. It fails in two ways: a text that is no number throws
 * ConvertError midway, while a variable outside gives Code 1 with the values already stored. The
 * packing of the serial settings and the strict number reader are tested on their own first.
 */
#include <gtest/gtest.h>

#include "Params.h"
#include "StrictInt.h"

namespace {

// The window starts are passed as text so that a case can also give something that is no number.
ParamsEntry Entry(std::string plcVar = "0", std::string plcBVar = "0")
{
    ParamsEntry e;
    e.PLCAddrText = "1";
    e.PLCVarText = std::move(plcVar);
    e.PLCBVarText = std::move(plcBVar);
    e.CloudAddrText = "192.0.2.1";
    e.CloudPortText = "1811";
    e.DeviceIDText = "id";
    e.DeviceKeyText = "key";
    e.UploadValue = 60;
    return e;
}

// Appends at VarCount without a bounds check, so a test must stay within the table's size. The
// name is stored as GBK.
void AddVar(Project& p, unsigned type, uint16_t addr, std::string name)
{
    VarRecord& r = p.VarTable[p.VarCount++];
    r.SetDataType(type);
    r.SetAddr(addr);
    r.SetText(VarRecord::VarNameField, Gbk(name));
}

TEST(UartCodeTest, PacksSelectorIndices)
{
    // In 0x2419 the low byte 0x19 is 0x10 + 2 * 4 + 1: data bits index 1, parity index 2, stop
    // index 1. The baud rate sits above bit 10 as a code and not as the index: index 0 is stored
    // as 2, index 4 as 9.
    EXPECT_EQ(PackUartCode(0, 1, 0, 0), 0x0810);
    EXPECT_EQ(PackUartCode(4, 1, 2, 1), 0x2419);
    const UartSettings s = UnpackUartCode(0x2419);
    EXPECT_EQ(s.BaudIndex, 4);
    EXPECT_EQ(s.DataBitsIndex, 1);
    EXPECT_EQ(s.ParityIndex, 2);
    EXPECT_EQ(s.StopIndex, 1);
    EXPECT_TRUE(s.Valid());
    EXPECT_FALSE(UnpackUartCode(0x0C10).Valid());  // baud code 3 has no item
    EXPECT_STREQ(ParityLetter(0x0810), "N");
    EXPECT_STREQ(ParityLetter(0x0814), "O");
    EXPECT_STREQ(ParityLetter(0x0818), "E");
    // Parity bits of 3 stand for no selector item and give an empty letter.
    EXPECT_STREQ(ParityLetter(0x081C), "");
}

TEST(StrictIntTest, AcceptsWholeNumbersOnly)
{
    int32_t v = 0;
    for (const char* good : {"0", "-1", "+7", "2147483647", "-2147483648", "007"})
        EXPECT_TRUE(TryStrToInt(good, v)) << good;
    // One past either end of the 32-bit range is refused and does not wrap; blanks, fractions and
    // hexadecimal are refused too.
    for (const char* bad : {"", "-", "1a", " 1", "1 ", "1.0", "2147483648", "-2147483649", "0x10"})
        EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
    try {
        StrToInt("1a");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'1a' is not a valid integer value");
    }
    // The box's GBK text, shown to people in UTF-8.
    try {
        StrToInt("\xD6\xD0");  // 中
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'中' is not a valid integer value");
    }
}

TEST(CommitParamsTest, StoresEntryAndChecksWindows)
{
    auto p = std::make_unique<Project>();
    AddVar(*p, 1, 100, "r1");
    AddVar(*p, 2, 227, "r2");
    AddVar(*p, 0, 0, "c1");
    ParamsEntry e = Entry("100", "0");
    // 60 characters are cut to 49 without an error, and the upload value 6.9 below is truncated to
    // 6, not rounded to 7.
    e.CloudAddrText = std::string(60, 'a');
    e.UploadValue = 6.9;
    EXPECT_EQ(CommitParams(*p, e).Code, 0);
    EXPECT_EQ(p->Params.UartCode, 0x0810);
    EXPECT_EQ(p->Params.PLCAddr, 1);
    EXPECT_EQ(p->Params.PLCVar, 100);
    EXPECT_EQ(ParamTextValue(p->Params.CloudAddr), std::string(49, 'a'));
    EXPECT_EQ(ParamTextValue(p->Params.DeviceKey), "key");
    EXPECT_EQ(p->Params.UploadTime, 6);
}

struct WindowCase {
    unsigned type;
    uint16_t addr;
    bool inside;
};

class CommitWindow : public testing::TestWithParam<WindowCase> {};

// Each window holds 128 addresses, here registers 100 to 227 and coils 0 to 127. A variable counts
// only against the window of its own type, even if the other one would hold its address.
TEST_P(CommitWindow, RegisterWindow100CoilWindow0)
{
    const WindowCase& c = GetParam();
    auto p = std::make_unique<Project>();
    AddVar(*p, c.type, c.addr, "v");
    const CommitResult r = CommitParams(*p, Entry("100", "0"));
    EXPECT_EQ(r.Code, c.inside ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommitWindow,
                         testing::Values(WindowCase{1, 100, true}, WindowCase{1, 227, true}, WindowCase{1, 99, false},
                                         WindowCase{1, 228, false}, WindowCase{2, 50, false},  // only in the coil window
                                         WindowCase{0, 150, false},                            // only in the register window
                                         WindowCase{0, 127, true}, WindowCase{5, 150, true}));  // code 5 counts as 4X

TEST(CommitParamsTest, NamesTheFirstVariableOutside)
{
    auto p = std::make_unique<Project>();
    // Variables 3 and 7 lie at 500, outside 0 to 127; the lower index must be the one reported.
    for (int i = 0; i < 10; ++i)
        AddVar(*p, 1, static_cast<uint16_t>(i == 3 || i == 7 ? 500 : i), "v" + std::to_string(i));
    const CommitResult r = CommitParams(*p, Entry());
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.BadIndex, 3);
    EXPECT_EQ(Chinese(AddrErrorText(p->Record(r.BadIndex))), "\"v3\"变量地址超过范围，请修改！");
}

TEST(CommitParamsTest, ChecksAgainstTheTypedValueNotItsLow16Bits)
{
    auto p = std::make_unique<Project>();
    AddVar(*p, 1, 4464, "v");
    // 70000 is stored as 70000 - 65536 = 4464, exactly the variable's address, so a check against
    // the stored value would wrongly pass.
    EXPECT_EQ(CommitParams(*p, Entry("70000")).Code, 1);
    EXPECT_EQ(p->Params.PLCVar, 4464);

    // 40000 is above the signed 16-bit range and must be kept as it is, although the commit
    // reports the variable outside.
    EXPECT_EQ(CommitParams(*p, Entry("40000", "0")).Code, 1);
    EXPECT_EQ(p->Params.PLCVar, 40000);
}

TEST(CommitParamsTest, EmptyTableStoresAndPasses)
{
    auto p = std::make_unique<Project>();
    EXPECT_EQ(CommitParams(*p, Entry()).Code, 0);
    EXPECT_EQ(ParamTextValue(p->Params.DeviceID), "id");
}

TEST(CommitParamsTest, ConversionErrorKeepsWhatWasStoredBefore)
{
    struct Case {
        std::string addr, var, bvar;
        int16_t plcAddr;
        uint16_t plcVar;
    };
    // Each case breaks one field: the ones before it are stored, while it and the later ones keep
    // their 9. With "3", "4" and an empty coil start, the station becomes 3 and the register start
    // 4.
    for (const Case& c : {Case{"", "5", "5", 9, 9}, Case{"1a", "5", "5", 9, 9}, Case{"3", "x", "5", 3, 9},
                          Case{"3", "4", "", 3, 4}}) {
        auto p = std::make_unique<Project>();
        p->Params.PLCAddr = 9;
        p->Params.PLCVar = 9;
        p->Params.PLCBVar = 9;
        SetParamText(p->Params.DeviceID, "old");
        ParamsEntry e = Entry(c.var, c.bvar);
        e.PLCAddrText = c.addr;
        EXPECT_THROW(CommitParams(*p, e), ConvertError);
        // The serial code is stored before the first conversion, so it is set even when the
        // station text is the one that fails.
        EXPECT_EQ(p->Params.UartCode, 0x0810);
        EXPECT_EQ(p->Params.PLCAddr, c.plcAddr);
        EXPECT_EQ(p->Params.PLCVar, c.plcVar);
        EXPECT_EQ(p->Params.PLCBVar, 9);
        EXPECT_EQ(ParamTextValue(p->Params.DeviceID), "old");
        EXPECT_EQ(p->Params.UploadTime, DeviceParams{}.UploadTime);
    }
}

TEST(ShowParamsTest, WindowStartsUnsignedStationSigned)
{
    auto p = std::make_unique<Project>();
    // As unsigned 16-bit the station would show as 65534, and as signed the coil start 65535 would
    // show as -1, so the two kinds must not be mixed.
    p->Params.PLCAddr = -2;
    p->Params.PLCVar = 40000;
    p->Params.PLCBVar = 65535;
    p->Params.UploadTime = 5;
    SetParamText(p->Params.CloudPort, "1811");
    const ParamsEntry e = ShowParams(*p);
    EXPECT_EQ(e.PLCAddrText, "-2");
    EXPECT_EQ(e.PLCVarText, "40000");
    EXPECT_EQ(e.PLCBVarText, "65535");
    EXPECT_EQ(e.CloudPortText, "1811");
    EXPECT_EQ(e.UploadValue, 5);

    // A round trip through the tab keeps a variable of a high window accepted.
    AddVar(*p, 1, 40010, "v");
    EXPECT_EQ(CommitParams(*p, e).Code, 0);
    EXPECT_EQ(p->Params.PLCVar, 40000);
}

} // namespace
