/*
 * Checks the operations that insert, remove, replace and move rows of the variable table. Each
 * record carries its original row number as its address, so the order of rows after an operation
 * can be read off as a list of numbers. Operations are also undone and the project image compared
 * with the one taken before. Requests that don't fit are refused as a whole and leave the rows as
 * they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProjectFile.h"
#include "TableOps.h"

namespace {

// The address and the name both derive from the tag, so records with different tags never share a
// name.
VarRecord Tagged(uint16_t tag)
{
    VarRecord r;
    r.SetDataType(1);
    r.SetAddr(tag);
    r.SetText(VarRecord::VarNameField, Gbk("v" + std::to_string(tag)));
    return r;
}

// A table whose record i carries the tag i.
std::unique_ptr<Project> Numbered(int count)
{
    auto p = std::make_unique<Project>();
    for (int i = 0; i < count; ++i)
        p->Record(i) = Tagged(static_cast<uint16_t>(i));
    p->VarCount = static_cast<uint16_t>(count);
    return p;
}

// Reads only the rows below VarCount; slots behind it may still hold old records and are checked
// separately through VarTable.
std::vector<int> Tags(const Project& p)
{
    std::vector<int> tags;
    for (int i = 0; i < p.VarCount; ++i)
        tags.push_back(p.Record(i).Addr());
    return tags;
}

std::vector<VarRecord> NewRecords(std::initializer_list<uint16_t> tags)
{
    std::vector<VarRecord> records;
    for (uint16_t t : tags)
        records.push_back(Tagged(t));
    return records;
}

TEST(TableOpsTest, InsertsAtTheStartTheMiddleAndTheEndUpToTheLimit)
{
    auto p = Numbered(3);
    // Positions refer to the table as it is at each call: 0, 1, 2 becomes 100, 0, 1, 2, then 100,
    // 0, 101, 102, 1, 2. That makes six rows, so position 6 appends.
    ASSERT_TRUE(InsertRecords(*p, 0, NewRecords({100})));
    ASSERT_TRUE(InsertRecords(*p, 2, NewRecords({101, 102})));
    ASSERT_TRUE(InsertRecords(*p, 6, NewRecords({103})));
    EXPECT_EQ(Tags(*p), (std::vector<int>{100, 0, 101, 102, 1, 2, 103}));

    // Past the end, or more than the table holds: nothing changes.
    const std::string before = ProjectImage(*p);
    // The table has seven rows here, so 7 would still append and 8 is the first position refused.
    EXPECT_FALSE(InsertRecords(*p, 8, NewRecords({104})));
    EXPECT_FALSE(InsertRecords(*p, -1, NewRecords({104})));
    EXPECT_EQ(ProjectImage(*p), before);

    auto full = Numbered(998);
    // 998 + 3 exceeds the limit of 1000. The call must not fill the two free slots and drop the
    // third record, so the count stays at 998.
    EXPECT_FALSE(InsertRecords(*full, 998, NewRecords({7, 8, 9})));
    EXPECT_EQ(full->VarCount, 998);
    ASSERT_TRUE(InsertRecords(*full, 998, NewRecords({7, 8})));
    EXPECT_EQ(full->VarCount, 1000);
    EXPECT_EQ(full->VarTable[999].Addr(), 8);
    EXPECT_EQ(full->VarTable[997].Addr(), 997);
    EXPECT_FALSE(InsertRecords(*full, 1000, NewRecords({9})));
    EXPECT_FALSE(InsertRecords(*full, 0, NewRecords({9})));
    EXPECT_EQ(full->VarTable[0].Addr(), 0);
}

TEST(TableOpsTest, RemovesRowsThatAreNotAdjacentAndPutsThemBack)
{
    struct Case {
        std::vector<int> Rows;
        std::vector<int> Left;
    };
    // Rows are numbered as before the removal, so taking out 0, 2 and 5 leaves 1, 3 and 4; the
    // numbers don't shift while the rows go.
    const Case cases[] = {
        {{0, 2, 5}, {1, 3, 4}},
        {{1, 3}, {0, 2, 4, 5}},
        {{4, 5}, {0, 1, 2, 3}},
        {{0, 1, 2, 3, 4, 5}, {}},
    };
    for (const Case& c : cases) {
        auto p = Numbered(6);
        const std::string before = ProjectImage(*p);
        const std::vector<VarRecord> removed = RemoveRecords(*p, c.Rows);
        EXPECT_EQ(Tags(*p), c.Left);
        ASSERT_EQ(removed.size(), c.Rows.size());
        for (size_t k = 0; k < removed.size(); ++k)
            EXPECT_EQ(removed[k].Addr(), c.Rows[k]);
        // The same row list serves for the undo, because InsertRecordsAt takes the positions the
        // records have in the finished table.
        ASSERT_TRUE(InsertRecordsAt(*p, c.Rows, removed));
        EXPECT_EQ(ProjectImage(*p), before);
    }

    // Rows out of order, repeated or past the end remove nothing.
    auto p = Numbered(4);
    // One bad entry refuses the whole list: in {3, 4} row 3 exists, but it stays because 4 lies
    // past the end.
    for (const std::vector<int>& bad : {std::vector<int>{2, 1}, {1, 1}, {3, 4}, {-1}}) {
        EXPECT_TRUE(RemoveRecords(*p, bad).empty());
        EXPECT_EQ(p->VarCount, 4);
    }
    // The freed slot keeps the bytes of the record that was last.
    DeleteRecord(*p, 0);
    EXPECT_EQ(Tags(*p), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->VarTable[3].Addr(), 3);
}

TEST(TableOpsTest, ReplacesOnlyARecordInTheTable)
{
    auto p = Numbered(2);
    EXPECT_TRUE(ReplaceRecord(*p, 1, Tagged(50)));
    EXPECT_FALSE(ReplaceRecord(*p, 2, Tagged(51)));
    EXPECT_EQ(Tags(*p), (std::vector<int>{0, 50}));
    // Slot 2 exists in the array but lies behind VarCount, so the refused replacement must leave
    // it at its initial address 0.
    EXPECT_EQ(p->VarTable[2].Addr(), 0);
}

TEST(TableOpsTest, ShiftsRowsAndStopsAtTheEdges)
{
    struct Case {
        std::vector<int> Rows;
        bool Up;
        std::vector<int> Order;  // empty: nothing moves
        std::vector<int> After;
    };
    // Each run of adjacent rows steps over one neighbour. Moving 2, 3 and 5 up puts row 1 behind
    // the pair and row 4 behind 5, giving 0, 2, 3, 1, 5, 4, 6. If one selected row already stands
    // at the edge, nothing moves at all: in {0, 4} row 4 stays too.
    const Case cases[] = {
        {{2, 3, 5}, true, {0, 2, 3, 1, 5, 4, 6}, {1, 2, 4}},
        {{2, 3, 5}, false, {0, 1, 4, 2, 3, 6, 5}, {3, 4, 6}},
        {{0, 4}, true, {}, {}},
        {{1, 6}, false, {}, {}},
        {{1}, true, {1, 0, 2, 3, 4, 5, 6}, {0}},
        {{5}, false, {0, 1, 2, 3, 4, 6, 5}, {6}},
        {{0, 1, 2, 3, 4, 5}, false, {6, 0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        auto p = Numbered(7);
        const std::string before = ProjectImage(*p);
        const std::vector<BlockMove> moves = ShiftMoves(c.Rows, p->VarCount, c.Up);
        if (c.Order.empty()) {
            EXPECT_TRUE(moves.empty());
            continue;
        }
        for (const BlockMove& m : moves)
            ASSERT_TRUE(MoveRecords(*p, m));
        EXPECT_EQ(Tags(*p), c.Order);
        // The selection is carried through the same moves, so it still names the same records
        // afterwards.
        EXPECT_EQ(RowsAfterMoves(c.Rows, moves), c.After);
        // Undo runs from the last move to the first, because each move's row numbers hold only for
        // the table its predecessors left.
        for (auto m = moves.rbegin(); m != moves.rend(); ++m)
            ASSERT_TRUE(MoveRecords(*p, InverseMove(*m)));
        EXPECT_EQ(ProjectImage(*p), before);
    }
}

TEST(TableOpsTest, GathersRowsBeforeADestination)
{
    struct Case {
        std::vector<int> Rows;
        int Destination;
        std::vector<int> Order;
    };
    // The destination is a gap in the numbering before the move, and the row count itself means
    // the end. Gathering 0 and 5 before 3 gives 1, 2, 0, 5, 3, 4. For 2 and 3 a destination of 3
    // lies inside their own block, so the order stays.
    const Case cases[] = {
        {{1, 4}, 0, {1, 4, 0, 2, 3, 5}},
        {{1, 4}, 6, {0, 2, 3, 5, 1, 4}},
        {{0, 5}, 3, {1, 2, 0, 5, 3, 4}},
        {{2, 3}, 3, {0, 1, 2, 3, 4, 5}},
        {{0, 1, 2, 3, 4, 5}, 6, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        auto p = Numbered(6);
        const std::string before = ProjectImage(*p);
        const std::vector<BlockMove> moves = GatherMoves(c.Rows, p->VarCount, c.Destination);
        for (const BlockMove& m : moves)
            ASSERT_TRUE(MoveRecords(*p, m));
        EXPECT_EQ(Tags(*p), c.Order) << c.Destination;
        for (auto m = moves.rbegin(); m != moves.rend(); ++m)
            ASSERT_TRUE(MoveRecords(*p, InverseMove(*m)));
        EXPECT_EQ(ProjectImage(*p), before);
    }

    // A block never moves into itself or past the end.
    auto p = Numbered(4);
    // With four rows, these are a destination inside the block, a destination past the end, a
    // block that runs past the last row, and an empty block.
    for (const BlockMove& bad : {BlockMove{1, 2, 2}, BlockMove{1, 2, 5}, BlockMove{3, 2, 0}, BlockMove{0, 0, 3}})
        EXPECT_FALSE(MoveRecords(*p, bad));
    EXPECT_EQ(Tags(*p), (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
