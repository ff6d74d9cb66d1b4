#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "CellRow.h"
#include "Message.h"

// One row of a table file or of pasted text, as the readers give it.

// What a reader keeps of a file, so that its memory follows the rows kept and
// never the coordinates or sizes the file claims.
namespace SheetLimits {
// Columns kept of a row: the table's 16 and room for others that are ignored
// (and named); cells further right are skipped, and a header that has any is
// refused, so that no column of the table goes unseen.
constexpr size_t Columns = 64;
// Bytes kept of a cell (UTF-8): more than any column's longest spelling. A
// longer cell keeps this head and its whole length, and is refused.
constexpr size_t CellBytes = 256;
// Rows with any text kept: the header and 1000 variables. The next one ends
// the reading with a refusal.
constexpr int Rows = 1001;
}

// Cells longer than SheetLimits::CellBytes hold their head, and are in Long.
using SheetRow = CellRow<std::string>;

// Keeps one cell's text as it arrives in pieces: the head, then only a count.
// Blanks at its ends count for nothing (the table trims its cells), so a
// padded cell is not taken for a long one.
class CellText {
public:
    void Add(const char* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            const char c = data[i];
            const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (total_ == 0 && blank)
                continue;
            ++total_;
            trailing_ = blank ? trailing_ + 1 : 0;
            if (kept_.size() < SheetLimits::CellBytes)
                kept_ += c;
        }
    }
    bool Empty() const { return total_ == 0; }
    size_t Length() const { return total_ - trailing_; }
    bool Long() const { return Length() > SheetLimits::CellBytes; }

    // The text, or the head of a long one cut at a character's start; the
    // text is empty afterwards.
    std::string Take()
    {
        if (Long()) {
            while (!kept_.empty() && (static_cast<unsigned char>(kept_.back()) & 0xC0) == 0x80)
                kept_.pop_back();
            if (!kept_.empty() && static_cast<unsigned char>(kept_.back()) >= 0xC0)
                kept_.pop_back();
        }
        std::string text = std::move(kept_);
        Clear();
        return text;
    }
    void Clear()
    {
        kept_.clear();
        total_ = 0;
        trailing_ = 0;
    }

private:
    std::string kept_;
    size_t total_ = 0;     // bytes since the first that is no blank
    size_t trailing_ = 0;  // blanks at the end of those
};

// Puts a cell into the row at its column: the row grows to it, a long cell is
// noted with its length.
inline void PutCell(SheetRow& row, size_t column, CellText& text)
{
    if (column >= SheetLimits::Columns)
        return;
    if (row.Cells.size() <= column)
        row.Cells.resize(column + 1);
    // A cell given twice keeps the last one.
    std::erase_if(row.Long, [column](const std::pair<size_t, size_t>& cell) { return cell.first == column; });
    if (text.Long())
        row.Long.emplace_back(column, text.Length());
    row.Cells[column] = text.Take();
}

inline Message TooManyRowsReason(int row)
{
    return CoreText("第 %1 行：表中的变量行超过 1000 个", {std::to_string(row)});
}
