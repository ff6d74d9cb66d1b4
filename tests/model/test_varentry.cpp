/*
 * Checks the path of a variable from the entry form into its record and back. CheckVarEntry parses
 * the address, tests it against the window of its area, then tests the name and last the scaling
 * limits, and reports the first failure. StoreVarEntry writes an entry into a record at a given
 * address, and LoadVarEntry turns a record back into an entry. The tests also cover the caption
 * that shows the window, and the characters a part name accepts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "VarEntry.h"

namespace {

// Advances VarCount with each name, so the names fill the used slots from 0 in the order given,
// which the skip indexes below rely on.
std::unique_ptr<Project> ProjectWithNames(std::initializer_list<const char*> names)
{
    auto p = std::make_unique<Project>();
    for (const char* name : names)
        p->VarTable[p->VarCount++].SetText(VarRecord::VarNameField, Gbk(name));
    return p;
}

// The default name is not among the names the tests put into their projects, so a case that gives
// no name cannot fail on the name checks.
VarEntry Entry(int type, std::string addr, std::string name = "fresh")
{
    VarEntry e;
    e.TypeIndex = type;
    e.AddrText = std::move(addr);
    e.VarNameText = Gbk(std::move(name));
    return e;
}

TEST(CheckVarEntryTest, VerdictsComeInTheirOrder)
{
    struct Case {
        const char* what;
        VarEntry entry;
        VarVerdict verdict;
    };
    auto p = ProjectWithNames({"taken"});
    // Most entries break more than one rule, so the verdict shows which check runs first: "12a"
    // with an empty name must report the address. The last three addresses sit at the window
    // start, 100.
    const Case cases[] = {
        {"not a number beats a bad window and name", Entry(1, "12a", ""), VarVerdict::AddrNotInteger},
        {"empty address", Entry(1, "", "taken"), VarVerdict::AddrNotInteger},
        {"window beats an empty name", Entry(1, "5000", ""), VarVerdict::AddrOutOfRange},
        {"window beats a taken name", Entry(1, "5000", "taken"), VarVerdict::AddrOutOfRange},
        {"empty name", Entry(1, "100", ""), VarVerdict::NameEmpty},
        {"taken name", Entry(1, "100", "taken"), VarVerdict::NameExists},
        {"all good", Entry(1, "100"), VarVerdict::EntryOk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckVarEntry(c.entry, *p, 100, 0, -1).Verdict, c.verdict) << c.what;
}

// Address and name are valid here, which lets each case reach the scaling checks.
VarEntry Scaled(std::string inMin, std::string inMax, std::string outMin, std::string outMax, int magnify = 1)
{
    VarEntry e = Entry(1, "100");
    e.MagnifyIndex = magnify;
    e.InMinText = Gbk(std::move(inMin));
    e.InMaxText = Gbk(std::move(inMax));
    e.OutMinText = Gbk(std::move(outMin));
    e.OutMaxText = Gbk(std::move(outMax));
    return e;
}

TEST(CheckVarEntryTest, ScalingLimitsMustBeNumbersWhenScalingIsOn)
{
    struct Case {
        VarEntry entry;
        VarVerdict verdict;
        int box;
    };
    auto p = ProjectWithNames({"taken"});
    // The reported box is the first one that fails, in the order of the parameters: with "x" and
    // "y" it is InMinBox. When no limit is at fault, the box is -1.
    const Case cases[] = {
        {Scaled("0", "4000", "-1.5", "+100.25"), VarVerdict::EntryOk, -1},
        {Scaled("abc", "", "x", "y", 0), VarVerdict::EntryOk, -1},  // scaling off: stored as they stand
        {Scaled("abc", "4000", "0", "100"), VarVerdict::ScaleNotNumber, InMinBox},
        {Scaled("0", "", "0", "100"), VarVerdict::ScaleNotNumber, InMaxBox},
        {Scaled("0", "1", "1.", "100"), VarVerdict::ScaleNotNumber, OutMinBox},
        {Scaled("0", "1", "2", "1e3"), VarVerdict::ScaleNotNumber, OutMaxBox},
        {Scaled("x", "y", "0", "0", 2), VarVerdict::ScaleNotNumber, InMinBox},  // any code that is on
    };
    for (const Case& c : cases) {
        const VarCheck check = CheckVarEntry(c.entry, *p, 100, 0, -1);
        EXPECT_EQ(check.Verdict, c.verdict) << c.entry.InMinText.Bytes() << " " << c.entry.InMaxText.Bytes();
        EXPECT_EQ(check.ScaleBox, c.box) << c.entry.InMinText.Bytes();
        if (c.verdict == VarVerdict::ScaleNotNumber) {
            // The address has already passed its own checks by then, so the result carries it even
            // though the entry is refused.
            EXPECT_EQ(check.Addr, 100);
        }
    }
    // The name checks come first.
    VarEntry named = Scaled("abc", "0", "0", "0");
    named.VarNameText = Gbk("taken");
    EXPECT_EQ(CheckVarEntry(named, *p, 100, 0, -1).Verdict, VarVerdict::NameExists);

    // A number is an optional sign, at least one digit and optionally a point with digits after
    // it. Leading zeros pass, but spaces, exponents, hex and a decimal comma do not.
    for (const char* number : {"0", "-0", "+7", "12.5", "-0.001", "0012"})
        EXPECT_TRUE(IsScaleNumber(number)) << number;
    for (const char* other : {"", "-", "+", ".5", "5.", "1.2.3", "1e3", " 1", "1 ", "0x10", "1,5", "--1", "inf"})
        EXPECT_FALSE(IsScaleNumber(other)) << other;
}

struct WindowCase {
    int type;
    uint16_t plcVar, plcBVar;
    const char* addr;
    bool ok;
};

class CheckWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(CheckWindow, AddressAgainstItsAreasWindow)
{
    const WindowCase& c = GetParam();
    auto p = std::make_unique<Project>();
    // The project is empty and the default name is set, so only the address can decide the
    // verdict.
    const VarCheck r = CheckVarEntry(Entry(c.type, c.addr), *p, c.plcVar, c.plcBVar, -1);
    if (c.ok) {
        EXPECT_EQ(r.Verdict, VarVerdict::EntryOk);
        EXPECT_EQ(r.Addr, std::stoi(c.addr));
    } else {
        EXPECT_EQ(r.Verdict, VarVerdict::AddrOutOfRange);
    }
}

// A window spans 128 addresses from its start: plcVar gives the start for registers and plcBVar
// for coils, so 100 allows 100 to 227. "-1" is a valid integer and therefore fails as out of
// range, not as text. For type 6, address 50 would fit the coil window 0 to 127, so its refusal
// shows that the register window applies. A start of 65408 is the last whose whole window, up to
// 65535, fits 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckWindow,
    testing::Values(WindowCase{1, 100, 0, "100", true}, WindowCase{2, 100, 0, "227", true},
                    WindowCase{1, 100, 0, "99", false}, WindowCase{2, 100, 0, "228", false},
                    WindowCase{0, 100, 0, "0", true}, WindowCase{0, 100, 0, "127", true},
                    WindowCase{0, 100, 0, "128", false}, WindowCase{0, 100, 0, "-1", false},
                    WindowCase{1, 0, 200, "210", false},  // only in the coil window
                    WindowCase{0, 0, 200, "50", false},   // only in the register window
                    WindowCase{3, 100, 0, "150", true},   // codes without an item count as registers
                    WindowCase{6, 100, 0, "50", false},
                    // A window start above 65408 passes only what a record can hold.
                    WindowCase{1, 65500, 0, "65535", true}, WindowCase{1, 65500, 0, "65536", false},
                    WindowCase{0, 0, 65535, "65535", true}, WindowCase{0, 0, 65535, "65662", false},
                    WindowCase{1, 65408, 0, "65535", true}));

TEST(CheckVarEntryTest, NameTestSkipsTheEditedRecordAndHonoursCase)
{
    auto p = ProjectWithNames({"alpha", "beta", "gamma"});
    struct Case {
        const char* name;
        int skip;
        VarVerdict verdict;
    };
    // "beta" sits in slot 1, so only skip 1 lets it pass, as when that record is edited under its
    // own name. The comparison covers the whole name, so the prefix "gamm" is free, and a single
    // space counts as a name.
    const Case cases[] = {
        {"beta", -1, VarVerdict::NameExists},  {"beta", 1, VarVerdict::EntryOk},
        {"beta", 0, VarVerdict::NameExists},   {"Beta", -1, VarVerdict::EntryOk},
        {"gamm", -1, VarVerdict::EntryOk},     {" ", -1, VarVerdict::EntryOk},
        {"alpha", 2, VarVerdict::NameExists},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckVarEntry(Entry(1, "0", c.name), *p, 0, 0, c.skip).Verdict, c.verdict)
            << c.name << " skip " << c.skip;
}

TEST(CheckVarEntryTest, NameTestLooksOnlyAtUsedSlots)
{
    auto p = ProjectWithNames({"a", "b"});
    // Lowering the count mimics a deletion, which leaves the old bytes in the freed slot; a search
    // over the whole table would wrongly find the name there.
    p->VarCount = 1;  // slot 1 is free but still holds "b"
    EXPECT_EQ(CheckVarEntry(Entry(1, "0", "b"), *p, 0, 0, -1).Verdict, VarVerdict::EntryOk);
}

TEST(AddrRangeCaptionTest, WindowOfTheEntrysType)
{
    struct Case {
        int type;
        uint16_t plcVar, plcBVar;
        std::string caption;
    };
    const std::string head = "连接变量（地址范围：";
    const std::string tail = "）";
    // Type 0 takes its start from the second value and the other types from the first. The end
    // shown is the start plus 127, even where that passes 65535, while CheckVarEntry still refuses
    // such an address.
    const Case cases[] = {
        {1, 0, 100, head + "0~127" + tail},
        {0, 0, 100, head + "100~227" + tail},
        {2, 65535, 0, head + "65535~65662" + tail},
        {0, 0, 40000, head + "40000~40127" + tail},
        {4, 7, 100, head + "7~134" + tail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chinese(AddrRangeCaption(c.type, c.plcVar, c.plcBVar)), c.caption);
}

// AddrText stays empty because StoreVarEntry gets the address as a separate number and does not
// need the text.
VarEntry FullEntry()
{
    VarEntry e;
    e.TypeIndex = 2;
    e.DecimalIndex = 3;
    e.VarNameText = Gbk("\xCE\xC2\xB6\xC8");  // 温度
    e.PartNameText = Gbk("T1");
    e.WriteIndex = 1;
    e.SafeIndex = 1;
    e.StoreIndex = 1;
    e.UnitText = Gbk("\xA1\xE6");  // ℃
    e.PeriodText = Gbk("10");
    e.MagnifyIndex = 1;
    e.InMinText = Gbk("0");
    e.InMaxText = Gbk("100");
    e.OutMinText = Gbk("-5");
    e.OutMaxText = Gbk("1000");
    e.OutTypeIndex = 1;
    return e;
}

TEST(StoreVarEntryTest, WritesEveryField)
{
    VarRecord r;
    StoreVarEntry(FullEntry(), 4660, r);
    EXPECT_EQ(r.Addr(), 4660);
    EXPECT_EQ(r.DataType(), 2u);
    EXPECT_EQ(r.Decimal(), 3u);
    EXPECT_EQ(r.VarName().Bytes(), "\xCE\xC2\xB6\xC8");
    EXPECT_EQ(r.PartName().Bytes(), "T1");
    EXPECT_EQ(r.Writable(), 1);
    EXPECT_EQ(r.Safe(), 1);
    EXPECT_EQ(r.Store(), 1);
    EXPECT_EQ(r.Unit().Bytes(), "\xA1\xE6");
    EXPECT_EQ(r.Period().Bytes(), "10");
    EXPECT_EQ(r.Magnify(), 1);
    EXPECT_EQ(r.InMin().Bytes(), "0");
    EXPECT_EQ(r.InMax().Bytes(), "100");
    EXPECT_EQ(r.OutMin().Bytes(), "-5");
    EXPECT_EQ(r.OutMax().Bytes(), "1000");
    EXPECT_EQ(r.OutType(), 1);
    EXPECT_EQ(LoadVarEntry(r).AddrText, "4660");
}

// The record is filled with 0xEE beforehand so that any byte written outside the fields' own bits
// becomes visible.
TEST(StoreVarEntryTest, KeepsWhatTheSlotHeldOutsideTheFields)
{
    VarRecord r;
    r.Bytes.fill(0xEE);
    const VarRecord before = r;
    VarEntry e = FullEntry();
    e.TypeIndex = 0;
    e.DecimalIndex = 0;
    StoreVarEntry(e, 0x1FFFF, r);  // only the low 16 bits are the address

    EXPECT_EQ(r.Addr(), 0xFFFF);
    // 0xEE with bits 3 to 5 cleared is 0xC6. Type 0 is chosen because it must clear bits that were
    // set.
    EXPECT_EQ(r.Bytes[2], 0xC6);  // bits 0-2 and 6-7 kept
    EXPECT_EQ(r.Bytes[3], 0xEE);
    EXPECT_EQ(r.Bytes[4], 0xE0);  // high nibble kept
    // Each text ends at its NUL; what follows in its field is untouched.
    for (TextField f : {VarRecord::PartNameField, VarRecord::VarNameField, VarRecord::UnitField,
                        VarRecord::PeriodField, VarRecord::InMaxField, VarRecord::InMinField,
                        VarRecord::OutMaxField, VarRecord::OutMinField}) {
        const size_t len = r.Text(f).Size();
        // Stops the test if no NUL was stored; without it, the index below would point into the
        // next field.
        ASSERT_LT(len, f.Width);
        EXPECT_EQ(r.Bytes[f.Offset + len], 0);
        for (size_t i = len + 1; i < f.Width; ++i)
            EXPECT_EQ(r.Bytes[f.Offset + i], before.Bytes[f.Offset + i]) << "field at " << f.Offset << " byte " << i;
    }
}

TEST(StoreVarEntryTest, CutsLongTextsAtACharacterBoundary)
{
    VarRecord r;
    VarEntry e = FullEntry();
    e.VarNameText = Gbk("a");
    for (int i = 0; i < 10; ++i)
        e.VarNameText += Gbk("\xD6\xD0");  // 中, 21 bytes in all
    e.PeriodText = Gbk("123456789012");
    StoreVarEntry(e, 0, r);
    // The 20-byte field has room for 19 bytes: "a" and nine double-byte characters fit exactly,
    // and the tenth is dropped.
    EXPECT_EQ(r.VarName().Bytes(), e.VarNameText.Bytes().substr(0, 19));
    // The period field is 10 bytes wide, so nine digits remain before the NUL.
    EXPECT_EQ(r.Period().Bytes(), "123456789");
}

TEST(VarEntryRoundTrip, RawCodesAndBytesComeBackUnchanged)
{
    VarRecord r;
    // An odd factor gives a different byte at each position within 256, so a byte that is lost or
    // copied to the wrong place shows up in the comparison.
    for (size_t i = 0; i < VarRecord::Size; ++i)
        r.Bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    r.SetDataType(3);
    r.SetDecimal(7);
    r.SetWritable(2);
    r.SetSafe(0x80);
    r.SetStore(5);
    r.SetMagnify(9);
    r.SetOutType(0xFF);
    // Each text field needs a short text with its NUL. The pattern could fill a field to its full
    // width, and storing would then cut it by one byte and change the record.
    for (TextField f : {VarRecord::UnitField, VarRecord::PeriodField, VarRecord::InMaxField, VarRecord::InMinField,
                        VarRecord::OutMaxField, VarRecord::OutMinField})
        r.SetText(f, Gbk("7"));
    r.SetText(VarRecord::VarNameField, Gbk("\xFF\x30\x80\x81"));  // no valid GBK
    // The underscore is a character that typing would refuse, yet a part name already in a record
    // must survive loading and storing.
    r.SetText(VarRecord::PartNameField, Gbk("a_b"));
    // The flags above hold values other than 0 and 1, and several of these type codes have no name
    // of their own. An editor that mapped them to a list choice would alter the record.
    for (unsigned type : {0u, 3u, 4u, 5u, 7u}) {
        r.SetDataType(type);
        const VarEntry e = LoadVarEntry(r);
        EXPECT_EQ(e.TypeIndex, static_cast<int>(type));
        EXPECT_EQ(e.DecimalIndex, 7);
        EXPECT_EQ(e.WriteIndex, 2);
        EXPECT_EQ(e.OutTypeIndex, 0xFF);
        EXPECT_EQ(e.VarNameText.Bytes(), "\xFF\x30\x80\x81");
        // The copy starts out equal to the record, so any difference afterwards was written by
        // StoreVarEntry.
        VarRecord copy = r;
        StoreVarEntry(e, std::stoi(e.AddrText), copy);
        EXPECT_EQ(copy, r) << "type " << type;
    }
}

TEST(PartNameCharAllowedTest, LettersDigitsAndBackspaceOnly)
{
    std::set<int> allowed{0x08};
    for (int c = '0'; c <= '9'; ++c)
        allowed.insert(c);
    for (int c = 'a'; c <= 'z'; ++c)
        allowed.insert(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        allowed.insert(c);
    // Runs through all 256 byte values, so the bytes from 0x80 up, which form double-byte
    // characters in GBK, are shown to be refused as well.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(PartNameCharAllowed(static_cast<uint8_t>(c)), allowed.count(c) == 1) << "code " << c;
}

} // namespace
