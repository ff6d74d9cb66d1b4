#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"
#include "SheetRow.h"
#include "TableRows.h"

// The variable table as rows of UTF-8 cell texts: what a table file holds and
// what the clipboard carries. One entry point reads them into records.

struct SheetProblem {
    int Row = 0;          // 0: the table as a whole
    std::string Column;   // the column's header; empty for none
    Message Reason;
};

struct SheetImport {
    std::vector<VarRecord> Records;  // only when there is no problem
    std::vector<SheetProblem> Problems;
    int UnlistedProblems = 0;
    std::vector<std::string> IgnoredColumns;
    bool UnknownType = false;  // a type cell named none of the types
    bool Ok() const { return Problems.empty(); }
};

// Rows of UTF-8 cells (with or without the header line) into records, or every
// problem found: each cell goes to GBK, where a character GBK cannot hold is
// refused, then through ParseTableRows (model/TableRows.h). Nothing is applied:
// hand the records to ApplyTableRows or InsertRecords.
SheetImport ParseSheetRows(const std::vector<SheetRow>& rows, bool withHeader, const Project& project,
                           TableMode mode);

// Whether the first non-blank row is the table's header line.
bool StartsWithHeader(const std::vector<SheetRow>& rows);

// "第 7 行，变量地址：4X(D)200 不在 0~127 之内"
Message ProblemLine(const SheetProblem& problem);
// One line per problem, and one for those not listed.
Message ProblemReport(const SheetImport& import);

// The table file's cells (UTF-8) of records, the header line first when asked.
std::vector<std::vector<std::string>> TableCells(const VarRecord* records, int count, bool withHeader);

// Cells as delimited text: fields holding the delimiter, a quote, CR or LF are
// quoted with quotes doubled; every line ends with lineEnd.
std::string DelimitedText(const std::vector<std::vector<std::string>>& rows, char delimiter,
                          std::string_view lineEnd);

// The text form of records for the clipboard: the table file's cells, tab-separated.
std::string TableRowsText(const VarRecord* records, int count, bool withHeader);

// How delimited text is read besides its quoting.
struct DelimitedOptions {
    bool Gbk = false;           // the bytes are GBK, else UTF-8
    bool FormulaGuard = false;  // a cell written by GuardFormula loses its apostrophe
    int MaxRows = SheetLimits::Rows;  // rows with text kept; one more is refused
    bool File = false;          // broken quoting is told as a damaged CSV file
};

// Delimited text (quoting as above) into rows numbered from 1, as far as
// SheetLimits keeps them; a failure when the quoting is broken or there are
// more rows than a table holds.
Result<std::vector<SheetRow>> SplitDelimited(std::string_view text, char delimiter, DelimitedOptions options = {});

// The same, the text coming in pieces: next gives the next one, or false at the end.
Result<std::vector<SheetRow>> SplitDelimitedPieces(const std::function<bool(std::string_view&)>& next,
                                                   char delimiter, DelimitedOptions options = {});

// The cell at column, read as GBK (gbkLength bytes in the file), in UTF-8,
// held to the cell limit.
void CellFromGbk(SheetRow& row, size_t column, size_t gbkLength);

// A spreadsheet opening a CSV file takes a cell that starts with =, +, -, @, a
// tab or CR (behind any apostrophes), and is no plain number, for a formula;
// such a cell is written behind one apostrophe, which SplitDelimited drops
// again with FormulaGuard.
bool NeedsFormulaGuard(std::string_view cell);
// The cell as a CSV file for a spreadsheet holds it: behind its apostrophe when
// it needs one.
void GuardFormula(std::string& cell);
