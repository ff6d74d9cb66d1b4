#pragma once
#include <string>
#include <utility>
#include <vector>

#include "CellRow.h"
#include "Project.h"
#include "RowTexts.h"
#include "TableOps.h"

// The variable table as rows of cell texts (GBK): the form of the table file and
// of the clipboard. The columns are the list's, under the same headers.

// The cells of a record in a table file: its list row, made lossless. The address
// is the full one, a flag above 1 is written as "启用(2)", and where the list shows
// "NULL" or nothing, a stored text other than the editor's default is written.
RowCells TableRowTexts(const VarRecord& record);

// The English window's caption of a column, which an import also takes for its
// header (ignoring case), as it takes the English window's type and flag words.
const char* EnglishColumnName(int column);

using TableRow = CellRow<Gbk>;

enum class TableFault {
    NotGbk,           // Character: the one GBK cannot hold
    TooLong,          // Limit: the field's bytes, as the editor's box takes them
    CellTooLong,      // Limit: the cell's bytes; Text its head
    ControlChar,      // Limit: the byte's place from 1, Limit2 the byte
    Unrecognised,     // the cell is none of the column's spellings
    AddrNotInteger,
    AddrOutOfRange,   // Limit to Limit2: the window
    AreaMismatch,     // a coil address with a register type, or the other way round
    DecimalRange,
    NameEmpty,
    NameExists,       // in the table kept by an append
    NameRepeated,     // Limit: the earlier row of the same name
    PartNameChars,
    NotNumber,
    MissingColumn,    // Row: the header line
    RepeatedColumn,
    NoRows,
    TooMany,          // Limit: the count the table would have
};

struct TableProblem {
    int Row = 0;      // 0: the table as a whole
    int Column = -1;  // index into ListHeader(); -1: none
    TableFault Fault = TableFault::Unrecognised;
    Gbk Text;  // the cell as given, trimmed
    long Limit = 0;
    long Limit2 = 0;
    std::string Character;  // UTF-8
    // AddrOutOfRange: the address a notation's text stands for (40201: register
    // 200); -1 when the text is the number itself.
    long Addr = -1;
    bool Coil = false;
};

enum class TableMode { Replace, Append };

constexpr int MaxTableProblems = 100;

struct TableRowsResult {
    std::vector<VarRecord> Records;       // only when there is no problem
    std::vector<TableProblem> Problems;   // the first MaxTableProblems
    int UnlistedProblems = 0;             // found beyond those
    std::vector<Gbk> IgnoredColumns;  // headers of no column
    bool Ok() const { return Problems.empty(); }
};

// Turns rows into records, every row through the editor's checks, against the
// project's address windows. With a header the first non-blank row names the
// columns, in any order; without one the cells stand in the table file's order.
// Blank rows are skipped. Names must be unique across the result: the new rows
// alone for Replace, with the project's own rows for Append. All or nothing.
TableRowsResult ParseTableRows(const std::vector<TableRow>& rows, bool withHeader, const Project& project,
                               TableMode mode);

// Whether a row is the header line of a table file (the first cell names a column).
bool IsTableHeader(const TableRow& row);

// An accepted import: the records replace the table or follow its rows.
void ApplyTableRows(Project& project, const std::vector<VarRecord>& records, TableMode mode);
