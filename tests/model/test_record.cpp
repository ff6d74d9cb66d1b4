/*
 * Pins the byte layout of a variable record, the cutting of texts to fixed-width fields, row
 * deletion and the start state of a project. Records are written through setters and then read
 * back both as raw bytes and through getters, so a setter and getter that agree on a wrong offset
 * still fail. Each test builds its own record or project, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <utility>

#include "FixedText.h"
#include "Params.h"
#include "Project.h"
#include "VarRecord.h"

namespace {

TEST(VarRecordTest, FieldsSitAtTheirFileOffsets)
{
    VarRecord r;
    r.SetAddr(0x1234);
    r.SetDataType(2);
    r.SetDecimal(3);
    r.SetText(VarRecord::PartNameField, Gbk("PN"));
    r.SetText(VarRecord::VarNameField, Gbk("VN"));
    r.SetWritable(1);
    r.SetMagnify(1);
    r.SetOutType(1);
    r.SetText(VarRecord::OutMinField, Gbk("-5"));
    EXPECT_EQ(r.Bytes[0], 0x34);
    EXPECT_EQ(r.Bytes[1], 0x12);
    // The type code occupies bits 3 to 5 of byte 2, so code 2 is stored as 16 and the bits around
    // it stay zero in a fresh record.
    EXPECT_EQ(r.Bytes[2], 2 << 3);
    EXPECT_EQ(r.Bytes[4], 3);
    EXPECT_EQ(r.Bytes[5], 'P');
    EXPECT_EQ(r.Bytes[25], 'V');
    EXPECT_EQ(r.Bytes[45], 1);
    EXPECT_EQ(r.Bytes[78], 1);
    EXPECT_EQ(r.Bytes[79], 1);
    EXPECT_EQ(r.Bytes[116], '-');
    EXPECT_EQ(r.Bytes[117], '5');
    EXPECT_EQ(r.Bytes[118], 0);
}

TEST(VarRecordTest, WritingTypeAndDecimalKeepsReservedBits)
{
    VarRecord r;
    r.Bytes[2] = 0xFF;
    r.Bytes[4] = 0xFF;
    r.SetDataType(0);
    r.SetDecimal(2);
    // Clearing bits 3 to 5 of 0xFF gives 0xC7. In byte 4 only the low nibble belongs to the
    // decimal count, so writing 2 gives 0xF2.
    EXPECT_EQ(r.Bytes[2], 0xC7);
    EXPECT_EQ(r.Bytes[4], 0xF2);
    EXPECT_EQ(r.DataType(), 0u);
    EXPECT_EQ(r.Decimal(), 2u);
    r.SetDataType(5);
    EXPECT_EQ(r.DataType(), 5u);
    EXPECT_FALSE(r.IsCoil());
}

TEST(VarRecordTest, TextStopsAtNulOrFieldEnd)
{
    VarRecord r;
    // Fills the name field from byte 25 to byte 44 completely, leaving no terminator for the
    // reader to stop at.
    for (size_t i = 0; i < 20; ++i)
        r.Bytes[25 + i] = 'x';
    EXPECT_EQ(r.VarName().Bytes(), std::string(20, 'x'));  // no NUL: the whole field, never beyond
    r.SetText(VarRecord::VarNameField, Gbk("ab"));
    EXPECT_EQ(r.VarName().Bytes(), "ab");
    EXPECT_EQ(r.Bytes[25 + 3], 'x');  // bytes behind the NUL keep what they held
}

struct CutCase {
    const char* text;
    size_t width;
    const char* stored;
};

class FixedTextCut : public testing::TestWithParam<CutCase> {};

TEST_P(FixedTextCut, CutsToWidthLessOneWithoutSplittingACharacter)
{
    const CutCase& c = GetParam();
    // The non-zero filler exposes a missing terminator: the read would run on into the 0xEE bytes
    // and differ from the expected text.
    std::vector<uint8_t> field(c.width, 0xEE);
    StoreFixedText(field.data(), field.size(), c.text);
    EXPECT_EQ(ReadFixedText(field.data(), field.size()), c.stored);
}

// One byte of each width is kept for the NUL. At width 5 there is room for 4 bytes: "ab" and one
// double-byte character fit exactly, while after "abc" only half a character would fit, so it is
// dropped whole.
INSTANTIATE_TEST_SUITE_P(Cases, FixedTextCut,
                         testing::Values(CutCase{"abc", 10, "abc"}, CutCase{"0123456789abc", 10, "012345678"},
                                         // 中文字 is three double-byte characters
                                         CutCase{"\xD6\xD0\xCE\xC4\xD7\xD6", 6, "\xD6\xD0\xCE\xC4"},
                                         CutCase{"a\xD6\xD0\xCE\xC4\xD7\xD6", 6, "a\xD6\xD0\xCE\xC4"},
                                         CutCase{"ab\xD6\xD0\xCE\xC4", 5, "ab\xD6\xD0"},
                                         CutCase{"abc\xD6\xD0", 5, "abc"}, CutCase{"", 4, ""}));

TEST(DeleteRecordTest, MovesFollowingRecordsAndLeavesTheLastSlot)
{
    auto p = std::make_unique<Project>();
    for (int i = 0; i < 3; ++i)
        p->Record(i).SetText(VarRecord::VarNameField, Gbk(std::string(1, char('a' + i))));
    p->VarCount = 3;
    DeleteRecord(*p, 0);
    EXPECT_EQ(p->VarCount, 2);
    EXPECT_EQ(p->VarTable[0].VarName().Bytes(), "b");
    EXPECT_EQ(p->VarTable[1].VarName().Bytes(), "c");
    EXPECT_EQ(p->VarTable[2].VarName().Bytes(), "c");  // not cleared

    // Deleting the last used row has nothing to move; only the count drops, and slot 1 still holds
    // "c".
    DeleteRecord(*p, 1);
    EXPECT_EQ(p->VarCount, 1);
    EXPECT_EQ(p->VarTable[0].VarName().Bytes(), "b");
    EXPECT_EQ(p->VarTable[1].VarName().Bytes(), "c");
}

// Every slot is reachable by its int index, the spare one behind VarCount too;
// an index outside the table throws (the window shows it and goes on) instead of
// reaching past the array, a negative one included.
TEST(ProjectTest, RecordReachesEverySlotAndNoMore)
{
    auto p = std::make_unique<Project>();
    // Written through the array and read through the const overload below, so both must reach the
    // same slot.
    p->VarTable[MaxVarCount - 1].SetAddr(7);
    EXPECT_EQ(&p->Record(0), &p->VarTable[0]);
    EXPECT_EQ(std::as_const(*p).Record(MaxVarCount - 1).Addr(), 7);
    // The smallest int catches a range test whose arithmetic or conversion would wrap around.
    for (int outside : {-1, MaxVarCount, std::numeric_limits<int>::min()}) {
        EXPECT_THROW(p->Record(outside), std::out_of_range) << outside;
        EXPECT_THROW(std::as_const(*p).Record(outside), std::out_of_range) << outside;
    }
}

// A fresh project holds what the communication tab commits when it is shown and
// left untouched: station 1 (0 is MODBUS's broadcast), 9600 8N1, upload time 6.
TEST(ProjectTest, StartValues)
{
    auto p = std::make_unique<Project>();
    EXPECT_EQ(p->Params.UartCode, 0x0810);
    EXPECT_EQ(p->Params.PLCAddr, 1);
    EXPECT_EQ(p->Params.PLCVar, 0);
    EXPECT_EQ(p->Params.PLCBVar, 0);
    EXPECT_EQ(p->Params.UploadTime, 6);
    // Copied before the round trip, because the commit is given the project itself and the
    // comparison needs the earlier values.
    const DeviceParams start = p->Params;
    ParamsEntry shown = ShowParams(*p);
    EXPECT_EQ(CommitParams(*p, shown).Code, 0);
    EXPECT_TRUE(p->Params == start);
    EXPECT_EQ(ParamTextValue(p->Params.CloudAddr), "");
    EXPECT_EQ(p->VarCount, 0);
    EXPECT_TRUE(p->ProjectPath.empty());
    EXPECT_EQ(p->PortNames.size(), 30u);
    EXPECT_EQ(p->SelectedIndex, 0);
    EXPECT_EQ(p->DialogAccepted, 0);
    // ASSERT ends the test at the first slot that differs instead of reporting one failure for
    // each slot of the table.
    for (const VarRecord& r : p->VarTable)
        ASSERT_EQ(r, VarRecord{});
}

} // namespace
