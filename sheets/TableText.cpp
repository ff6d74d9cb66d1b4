/*
 * Turns records into delimited text in two steps: TableCells makes rows of UTF-8 cells, and
 * DelimitedText quotes and joins them. TableRowsText runs both for the clipboard, with no formula
 * guard. GuardFormula is a separate step for callers to apply to the cells in between.
 */
#include "SheetRows.h"

#include "GbkText.h"
#include "RowTexts.h"
#include "TableRows.h"
#include "VarEntry.h"

// The table as delimited text (the CSV file, the clipboard): writing only, so
// that an export needs none of the readers.
namespace {

bool NeedsQuotes(const std::string& field, char delimiter)
{
    // Comparing single bytes is enough, since in UTF-8 an ASCII character never occurs inside a
    // multi-byte one.
    for (const char c : field)
        if (c == delimiter || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

std::vector<std::vector<std::string>> TableCells(const VarRecord* records, int count, bool withHeader)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<size_t>(count) + 1);
    const auto add = [&rows](const RowCells& cells) {
        std::vector<std::string>& row = rows.emplace_back();
        row.reserve(cells.size());
        for (const Gbk& cell : cells)
            row.push_back(GbkToUtf8(cell));
    };
    if (withHeader)
        add(ListHeader());
    for (int i = 0; i < count; ++i)
        add(TableRowTexts(records[i]));
    return rows;
}

std::string DelimitedText(const std::vector<std::vector<std::string>>& rows, char delimiter,
                          std::string_view lineEnd)
{
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += delimiter;
            const std::string& field = row[i];
            if (!NeedsQuotes(field, delimiter)) {
                text += field;
                continue;
            }
            text += '"';
            // With a comma as delimiter, a"b goes out as "a""b", while a field without special
            // characters is copied bare.
            for (const char c : field) {
                if (c == '"')
                    text += '"';
                text += c;
            }
            text += '"';
        }
        // The last row gets its line end too; no rows at all give an empty text.
        text += lineEnd;
    }
    return text;
}

std::string TableRowsText(const VarRecord* records, int count, bool withHeader)
{
    return DelimitedText(TableCells(records, count, withHeader), '\t', "\n");
}

bool NeedsFormulaGuard(std::string_view cell)
{
    // Leading apostrophes are skipped so that a cell already reading '=A1 is guarded as well: it
    // becomes ''=A1, and dropping one apostrophe on reading restores it. An empty cell, or one of
    // apostrophes only, needs no guard.
    const size_t start = cell.find_first_not_of('\'');
    if (start == std::string_view::npos)
        return false;
    const char c = cell[start];
    return (c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r')
        && !IsScaleNumber(cell.substr(start));
}

void GuardFormula(std::string& cell)
{
    if (NeedsFormulaGuard(cell))
        cell.insert(0, 1, '\'');
}
