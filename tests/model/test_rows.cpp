/*
 * Checks how a variable record is turned into the text cells of one list row. The expected cells
 * are spelled out as GBK bytes and compared with the results of RowTexts and OpenRowTexts, which
 * differ in the type cell for a coil. Further cases cover address captions and type codes without
 * a defined name.
 */
#include <gtest/gtest.h>

#include "RowTexts.h"

namespace {

// GBK of the fixed texts
const std::string BitVar = "\xCE\xBB\xB1\xE4\xC1\xBF";
// The literal is split before the digits because a hex escape takes in every hex digit that
// follows; joined, "\xC5" and "16" would be read as one oversized escape.
const std::string Signed16 = "\xD3\xD0\xB7\xFB\xBA\xC5" "16\xCE\xBB";
const std::string Coil = "\xCF\xDF\xC8\xA6";
const std::string ReadOnly = "\xD6\xBB\xB6\xC1";
const std::string ReadWrite = "\xB6\xC1\xD0\xB4";
const std::string On = "\xC6\xF4\xD3\xC3";
const std::string Off = "\xB2\xBB\xC6\xF4\xD3\xC3";
const std::string Stored = "\xB4\xE6\xB4\xA2";
const std::string NotStored = "\xB2\xBB\xB4\xE6\xB4\xA2";
const std::string Float = "\xB8\xA1\xB5\xE3\xCA\xFD";

RowCells Cells(const std::array<std::string, ListColumnCount>& texts)
{
    RowCells cells;
    for (size_t i = 0; i < texts.size(); ++i)
        cells[i] = Gbk(texts[i]);
    return cells;
}

TEST(RowTextsTest, CoilWithEverythingOff)
{
    VarRecord r;
    r.SetText(VarRecord::VarNameField, Gbk("D"));
    r.SetText(VarRecord::PartNameField, Gbk("M0"));
    // With scaling off, the four limits and the output type read "NULL", although the limit fields
    // of the record are merely empty. An unset unit or period stays an empty cell.
    const RowCells expected = Cells({"0X(M)0", BitVar, "0", "D", "M0", "", ReadOnly, Off, NotStored, "", Off,
                                     "NULL", "NULL", "NULL", "NULL", "NULL"});
    EXPECT_EQ(RowTexts(r), expected);
    // Starting from the same expected row proves that no cell but the type differs between the two
    // functions.
    RowCells open = expected;
    open[1] = Gbk(Coil);
    EXPECT_EQ(OpenRowTexts(r), open);
}

TEST(RowTextsTest, RegisterWithStorageAndScaling)
{
    VarRecord r;
    r.SetDataType(2);
    r.SetAddr(100);
    r.SetDecimal(2);
    r.SetText(VarRecord::VarNameField, Gbk("T"));
    r.SetText(VarRecord::PartNameField, Gbk("T1"));
    r.SetText(VarRecord::UnitField, Gbk("C"));
    r.SetWritable(1);
    r.SetSafe(2);  // any non-zero flag is on
    r.SetStore(1);
    r.SetText(VarRecord::PeriodField, Gbk("5"));
    r.SetMagnify(1);
    r.SetText(VarRecord::InMinField, Gbk("0"));
    r.SetText(VarRecord::InMaxField, Gbk("100"));
    r.SetText(VarRecord::OutMinField, Gbk("0"));
    r.SetText(VarRecord::OutMaxField, Gbk("1000"));
    r.SetOutType(1);
    // The period "5" gains a fixed suffix, and the last five cells show real values because
    // scaling is on.
    const RowCells expected = Cells({"4X(D)100", Signed16, "2", "T", "T1", "C", ReadWrite, On, Stored,
                                     "5\xB7\xD6\xD6\xD3", On, "0", "100", "0", "1000", Float});
    EXPECT_EQ(RowTexts(r), expected);
}

TEST(RowTextsTest, AddressCaptions)
{
    struct Case {
        unsigned type;
        uint16_t addr;
        const char* caption;
    };
    // Coil captions count from 0 again at 16384: 16400 gives 16, 20000 gives 3616 and 65535 gives
    // 16383. Register captions show the stored address unchanged.
    for (const Case& c : {Case{0, 16400, "0X(M)16"}, Case{0, 65535, "0X(M)16383"}, Case{0, 20000, "0X(M)3616"},
                          Case{1, 65535, "4X(D)65535"}, Case{3, 40001, "4X(D)40001"}}) {
        VarRecord r;
        r.SetDataType(c.type);
        r.SetAddr(c.addr);
        EXPECT_EQ(RowTexts(r)[0].Bytes(), c.caption);
    }
}

TEST(RowTextsTest, UndefinedTypeCodesKeepTheirColumn)
{
    // Code 6 still fits the three type bits, and 15 is the largest value of the four decimal bits,
    // so a record can hold both.
    VarRecord r;
    r.SetDataType(6);
    r.SetDecimal(15);
    const RowCells row = OpenRowTexts(r);
    EXPECT_EQ(row[1].Bytes(), "\xCE\xB4\xB6\xA8\xD2\xE5(6)");
    EXPECT_EQ(row[2].Bytes(), "15");
    EXPECT_EQ(row[15].Bytes(), "NULL");
}

} // namespace
