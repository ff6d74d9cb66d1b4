/*
 * Checks the building of a run of new records from one base record. BuildSeries gets a project,
 * the base, a flag for including the base's own position, a count and an address step; it returns
 * either all the records or a fault with the row that caused it. The project matters because it
 * supplies the address window, the names already taken and the room left in the table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Series.h"

namespace {

VarRecord Base(unsigned type, uint16_t addr, const std::string& name, const std::string& part)
{
    VarRecord r;
    r.SetDataType(type);
    r.SetAddr(addr);
    r.SetText(VarRecord::VarNameField, Gbk(name));
    r.SetText(VarRecord::PartNameField, Gbk(part));
    r.SetText(VarRecord::UnitField, Gbk("kPa"));
    r.Bytes[3] = 0x77;  // carried like every byte the editor leaves alone
    return r;
}

TEST(SeriesTest, NamesCountUpAndPartNamesFollowTheAddress)
{
    struct Case {
        const char* Name;
        const char* Part;
        bool IncludeBase;
        int Step;
        std::vector<std::string> Names;
        std::vector<std::string> Parts;
        std::vector<int> Addrs;
    };
    // Names count up by one whatever the step, while part names and addresses advance by the step.
    // With the base left out, "D020" at address 20 and step 3 gives D023 at 23 and then D026 at
    // 26, keeping the leading zero. A name without digits starts at 1 even when the base is
    // included, so "T" becomes T1.
    const Case cases[] = {
        {"\xCE\xC2\xB6\xC8", "D20", false, 1, {"\xCE\xC2\xB6\xC8" "1", "\xCE\xC2\xB6\xC8" "2"}, {"D21", "D22"}, {21, 22}},  // 温度
        {"T", "D20", true, 2, {"T1", "T2"}, {"D20", "D22"}, {20, 22}},
        {"T09", "P", false, 1, {"T10", "T11"}, {"P1", "P2"}, {21, 22}},
        {"T09", "P7", true, 1, {"T09", "T10"}, {"P7", "P8"}, {20, 21}},
        {"x", "D020", false, 3, {"x1", "x2"}, {"D023", "D026"}, {23, 26}},
    };
    auto project = std::make_unique<Project>();
    project->Params.PLCVar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name + std::string("/") + c.Part);
        const VarRecord base = Base(1, 20, c.Name, c.Part);
        const SeriesResult result = BuildSeries(*project, {base, c.IncludeBase, 2, c.Step});
        ASSERT_TRUE(result.Ok());
        ASSERT_EQ(result.Records.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(result.Records[k].VarName().Bytes(), c.Names[k]);
            EXPECT_EQ(result.Records[k].PartName().Bytes(), c.Parts[k]);
            EXPECT_EQ(result.Records[k].Addr(), c.Addrs[k]);
            EXPECT_EQ(result.Records[k].Unit().Bytes(), "kPa");
            EXPECT_EQ(result.Records[k].Bytes[3], 0x77);
        }
    }
    // The suggested step is 2 for type 4 and 1 for the coil and for register type 2.
    EXPECT_EQ(DefaultSeriesStep(Base(0, 0, "c", "M0")), 1);
    EXPECT_EQ(DefaultSeriesStep(Base(2, 0, "r", "D0")), 1);
    EXPECT_EQ(DefaultSeriesStep(Base(4, 0, "l", "D0")), 2);
}

// Takes the record by value, so a case can vary one field of a temporary base inside the table of
// cases.
VarRecord WithText(VarRecord r, TextField field, const char* text)
{
    r.SetText(field, Gbk(text));
    return r;
}

TEST(SeriesTest, TheFirstRowThatFailsTheEditorsChecksRefusesTheRun)
{
    auto project = std::make_unique<Project>();
    project->VarTable[0] = Base(1, 5, "v3", "D5");
    project->VarCount = 1;
    struct Case {
        VarRecord From;
        int Count;
        SeriesFault Fault;
        int Row;
    };
    // The base is left out and the step is 1, so row k has address base + 1 + k: from 120, row 7
    // is the first to reach 128. From "v1", row 0 becomes v2 and row 1 the taken v3. "abcdefghij"
    // and "ABCDEFGHI9" both grow to eleven characters in row 0. A count of 1000 finds only 999
    // free slots and is refused before any row is looked at, hence row -1.
    const Case cases[] = {
        {Base(1, 120, "a", "A"), 10, SeriesFault::AddrOutOfRange, 7},  // 128 lies past 0~127
        {Base(1, 0, "v1", "D0"), 3, SeriesFault::NameExists, 1},        // v3 is taken
        {Base(1, 0, "abcdefghij", "D0"), 2, SeriesFault::NameTooLong, 0},
        {Base(1, 0, "n", "ABCDEFGHI9"), 2, SeriesFault::PartNameTooLong, 0},
        {Base(1, 0, "n", "D0"), 1000, SeriesFault::TooMany, -1},
        // A project file may hold texts longer than the editor takes; a run does not copy them.
        {WithText(Base(1, 0, "u", "D0"), VarRecord::UnitField, "123456789"), 2, SeriesFault::UnitTooLong, 0},
        {WithText(Base(1, 0, "p", "D0"), VarRecord::PeriodField, "123456789"), 2, SeriesFault::PeriodTooLong, 0},
        {WithText(Base(1, 0, "p", "D0"), VarRecord::PeriodField, "12345678"), 2, SeriesFault::None, -1},
    };
    for (const Case& c : cases) {
        const SeriesResult result = BuildSeries(*project, {c.From, false, c.Count, 1});
        EXPECT_EQ(result.Fault, c.Fault) << c.From.VarName().Bytes();
        EXPECT_EQ(result.FailedRow, c.Row) << c.From.VarName().Bytes();
        // A refused run returns no records, not even the rows that passed before the failing one.
        EXPECT_EQ(result.Records.empty(), c.Fault != SeriesFault::None);
    }
}

} // namespace
