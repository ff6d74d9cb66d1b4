/*
 * Changes the project's variable table in place and plans the moves that bring a selection of rows
 * elsewhere. Each change is checked as a whole before the first record is written, so a refused
 * one leaves the table as it was. ShiftMoves and GatherMoves touch no project: they give lists for
 * MoveRecords, to be carried out in order, as the indexes of a move count on the earlier ones
 * having been made. RowsAfterMoves follows a selection through such a list.
 */
#include "TableOps.h"

#include <algorithm>
#include <numeric>

namespace {

// An empty list passes; callers that need at least one row test for that themselves.
bool ValidRows(const std::vector<int>& rows, int limit)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k] < 0 || rows[k] >= limit || (k > 0 && rows[k] <= rows[k - 1]))
            return false;
    }
    return true;
}

// A destination at either edge of the block would move nothing and is refused like one inside it:
// for First 2 and Count 3, that is 2 to 5.
bool ValidMove(const BlockMove& m, int count)
{
    return m.Count > 0 && m.First >= 0 && m.First + m.Count <= count && m.Destination >= 0
        && m.Destination <= count && (m.Destination < m.First || m.Destination > m.First + m.Count);
}

// Where position p stands after the move.
int MovedPosition(int p, const BlockMove& m)
{
    const int end = m.First + m.Count;
    if (m.Destination < m.First) {
        if (p >= m.First && p < end)
            return m.Destination + (p - m.First);
        if (p >= m.Destination && p < m.First)
            return p + m.Count;
    } else {
        // Destination is counted with the block still in place, hence the minus Count. Moving {1,
        // 2, 5} sends rows 1 and 2 to 3 and 4, and rows 3 and 4 to 1 and 2.
        if (p >= m.First && p < end)
            return m.Destination - m.Count + (p - m.First);
        if (p >= end && p < m.Destination)
            return p - m.Count;
    }
    return p;
}

// std::rotate brings its middle argument to the front of the range. Going up, that is the block
// itself; going down, it is the record behind the block. Records outside the range stay put.
void Rotate(std::array<VarRecord, MaxVarCount>& table, const BlockMove& m)
{
    const auto at = table.begin();
    if (m.Destination < m.First)
        std::rotate(at + m.Destination, at + m.First, at + m.First + m.Count);
    else
        std::rotate(at + m.First, at + m.First + m.Count, at + m.Destination);
}

} // namespace

std::vector<std::pair<int, int>> RowRuns(const std::vector<int>& rows)
{
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        // Rows 2, 3, 7 give (2, 2) and (7, 1).
        if (!runs.empty() && runs.back().first + runs.back().second == row)
            ++runs.back().second;
        else
            runs.emplace_back(row, 1);
    }
    return runs;
}

bool InsertRecords(Project& project, int index, const std::vector<VarRecord>& records)
{
    std::vector<int> rows(records.size());
    // A bad index needs no test of its own: a negative one, or one past VarCount, yields rows that
    // ValidRows refuses.
    std::iota(rows.begin(), rows.end(), index);
    return InsertRecordsAt(project, rows, records);
}

bool InsertRecordsAt(Project& project, const std::vector<int>& rows, const std::vector<VarRecord>& records)
{
    const int count = project.VarCount;
    const int added = static_cast<int>(records.size());
    const int total = count + added;
    // The limit is the new total, because rows are places in the finished table.
    if (rows.size() != records.size() || total > MaxVarCount || !ValidRows(rows, total))
        return false;
    // From the end down, so every record moves once.
    int from = count - 1;
    int k = added - 1;
    // Inserting X and Y at rows 1 and 3 of A B C fills from the end: C, Y, B, X. The loop then
    // stops, since A is already in its place.
    for (int to = total - 1; k >= 0; --to) {
        if (rows[static_cast<size_t>(k)] == to)
            project.Record(to) = records[static_cast<size_t>(k--)];
        else
            project.Record(to) = project.Record(from--);
    }
    project.VarCount = static_cast<uint16_t>(total);
    return true;
}

std::vector<VarRecord> RemoveRecords(Project& project, const std::vector<int>& rows)
{
    const int count = project.VarCount;
    if (rows.empty() || !ValidRows(rows, count))
        return {};
    std::vector<VarRecord> removed;
    removed.reserve(rows.size());
    size_t k = 0;
    int to = rows.front();
    // The write position never passes the read position, so no record is overwritten before it is
    // read.
    for (int from = rows.front(); from < count; ++from) {
        if (k < rows.size() && rows[k] == from) {
            removed.push_back(project.Record(from));
            ++k;
        } else {
            project.Record(to++) = project.Record(from);
        }
    }
    project.VarCount = static_cast<uint16_t>(count - static_cast<int>(rows.size()));
    return removed;
}

bool ReplaceRecord(Project& project, int index, const VarRecord& record)
{
    if (index < 0 || index >= project.VarCount)
        return false;
    project.Record(index) = record;
    return true;
}

bool MoveRecords(Project& project, const BlockMove& move)
{
    if (!ValidMove(move, project.VarCount))
        return false;
    Rotate(project.VarTable, move);
    return true;
}

BlockMove InverseMove(const BlockMove& m)
{
    // {1, 2, 5} is undone by {3, 2, 1}, and the other way round.
    if (m.Destination < m.First)
        return {m.Destination, m.Count, m.First + m.Count};
    return {m.Destination - m.Count, m.Count, m.First};
}

std::vector<BlockMove> ShiftMoves(const std::vector<int>& rows, int count, bool up)
{
    if (rows.empty() || !ValidRows(rows, count))
        return {};
    const auto runs = RowRuns(rows);
    std::vector<BlockMove> moves;
    if (up) {
        if (rows.front() == 0)
            return {};
        // Runs lie at least one row apart, so each move trades places with the single record
        // beside its block and leaves the indexes of the other runs valid. The same holds for the
        // way down.
        for (const auto& [first, length] : runs)
            moves.push_back({first, length, first - 1});
    } else {
        if (rows.back() == count - 1)
            return {};
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            moves.push_back({run->first, run->second, run->first + run->second + 1});
    }
    return moves;
}

std::vector<BlockMove> GatherMoves(const std::vector<int>& rows, int count, int destination)
{
    if (rows.empty() || !ValidRows(rows, count) || destination < 0 || destination > count)
        return {};
    // Rows 1, 4, 6 with destination 5 have two rows before it, so the block starts at 3 and ends
    // up on 3, 4, 5. Row 4 stays, row 1 moves by {1, 1, 4} and row 6 by {6, 1, 5}.
    const int before = static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](int r) { return r < destination; }));
    const int start = destination - before;
    // Rows above the destination go down from the last, rows below it go up from
    // the first, so no move disturbs a row still to move or one already placed.
    std::vector<BlockMove> moves;
    for (int k = before - 1; k >= 0; --k) {
        const int at = rows[static_cast<size_t>(k)];
        // A row already in place is left out, as MoveRecords would refuse a move that goes
        // nowhere.
        if (at != start + k)
            moves.push_back({at, 1, start + k + 1});
    }
    for (int k = before; k < static_cast<int>(rows.size()); ++k) {
        const int at = rows[static_cast<size_t>(k)];
        if (at != start + k)
            moves.push_back({at, 1, start + k});
    }
    return moves;
}

std::vector<int> RowsAfterMoves(const std::vector<int>& rows, const std::vector<BlockMove>& moves)
{
    std::vector<int> result = rows;
    for (int& row : result) {
        for (const BlockMove& m : moves)
            row = MovedPosition(row, m);
    }
    // Moves can carry rows past each other, and the functions here take rising lists only.
    std::sort(result.begin(), result.end());
    return result;
}
