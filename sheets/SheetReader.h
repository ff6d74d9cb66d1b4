#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Result.h"
#include "SheetRow.h"

// The first worksheet of the workbook in bytes, as far as SheetLimits keep it:
// shared, inline and formula texts, and numbers as their shortest decimal text.
// A failure for bytes that are no workbook, a damaged one, or more rows than a
// table holds.
Result<std::vector<SheetRow>> ReadFirstSheet(std::string_view bytes);

// The same from the file at path (UTF-8), which libzip reads as it needs: the
// whole file is never in memory.
Result<std::vector<SheetRow>> ReadFirstSheetOfFile(const std::string& path);
