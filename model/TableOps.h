#pragma once
#include <utility>
#include <vector>

#include "Project.h"

// Operations on the variable table of several records at once. Row lists are
// indexes into the table, rising and without repeats; an operation that does not
// fit changes nothing and says so.

// A block of Count records starting at First moved to stand before the record
// that was at Destination (0 to VarCount, outside the block).
struct BlockMove {
    int First = 0;
    int Count = 0;
    int Destination = 0;

    bool operator==(const BlockMove&) const = default;
};

// Runs of consecutive rows: (first row, number of rows).
std::vector<std::pair<int, int>> RowRuns(const std::vector<int>& rows);

// Inserts the records at index (0 to VarCount), moving the ones behind up.
bool InsertRecords(Project& project, int index, const std::vector<VarRecord>& records);

// Inserts so that records[k] ends up at rows[k]; the others keep their order.
// The inverse of RemoveRecords.
bool InsertRecordsAt(Project& project, const std::vector<int>& rows, const std::vector<VarRecord>& records);

// Removes the rows and closes the gaps; gives the removed records in row order.
// The slots freed at the end keep their old bytes.
std::vector<VarRecord> RemoveRecords(Project& project, const std::vector<int>& rows);

bool ReplaceRecord(Project& project, int index, const VarRecord& record);

bool MoveRecords(Project& project, const BlockMove& move);
BlockMove InverseMove(const BlockMove& move);

// The moves that shift the rows one place up or down, keeping the gaps between
// them; none when a row is already at that end of the table.
std::vector<BlockMove> ShiftMoves(const std::vector<int>& rows, int count, bool up);

// The moves that bring the rows together, in their order, before the record at
// destination (0 to count).
std::vector<BlockMove> GatherMoves(const std::vector<int>& rows, int count, int destination);

// Where the rows stand after the moves (a row list in rising order).
std::vector<int> RowsAfterMoves(const std::vector<int>& rows, const std::vector<BlockMove>& moves);
