#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One row of a table's cells as a reader or the clipboard gives it: UTF-8 texts
// as read (SheetRow), or the same row in GBK for the model (TableRow).
template <class Text>
struct CellRow {
    int Number = 0;           // as the spreadsheet shows it, from 1
    std::vector<Text> Cells;  // missing trailing cells count as empty
    // Cells the reader kept only the head of: index and whole length in bytes.
    std::vector<std::pair<size_t, size_t>> Long;
    bool Wider = false;  // a cell with text lay right of the columns kept
    // Cells the conversion to GBK refused: index and the character (UTF-8).
    std::vector<std::pair<size_t, std::string>> Refused{};
};
