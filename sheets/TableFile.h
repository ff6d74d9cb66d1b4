#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Project.h"
#include "Result.h"
#include "SheetRows.h"

// The variable table as a file, .xlsx or .csv by the name's extension: one
// header line of the list's column headers, then one row per variable.

enum class TableFormat { Xlsx, Csv, Unknown };

// UTF-8's byte-order mark, which the CSV file starts with.
inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

TableFormat TableFormatOf(const std::string& path);
// The refusal of a name that is neither .xlsx nor .csv.
Message WrongTableExtension();

// Writes the whole table; on a failure the target is untouched.
Result<> WriteTableFile(const Project& project, const std::string& path);

// The CSV bytes: UTF-8 with a byte-order mark, commas, CR LF line ends, a cell
// a spreadsheet would take for a formula behind an apostrophe (NeedsFormulaGuard).
std::string TableCsvBytes(const VarRecord* records, int count);

// The file's rows of cells, read as far as SheetLimits keep them (a CSV file in
// pieces, a workbook by libzip from the file). A failure for a wrong
// extension, a file beyond 64 MiB, a damaged file or more rows than a table holds.
Result<std::vector<SheetRow>> ReadTableFile(const std::string& path);

// A byte-order mark means UTF-8 (UTF-16 is refused); otherwise UTF-8 when the
// bytes are valid UTF-8, else GBK. The separator (comma, semicolon or tab) is
// the header line's. A guarded cell loses its apostrophe. Other files than the
// variable table (a worklist) may keep more rows.
Result<std::vector<SheetRow>> ReadCsvRows(std::string_view bytes, int maxRows = SheetLimits::Rows);

// The first worksheet's cells (SheetReader.h): shared, inline and formula
// texts, and numbers as their shortest decimal text.
Result<std::vector<SheetRow>> ReadXlsxRows(std::string_view bytes);

