#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "SheetRow.h"

// The first worksheet of the workbook in bytes, as far as SheetLimits keep it:
// shared, inline and formula texts, and numbers as their shortest decimal text.
// False with the reason (UTF-8) for bytes that are no workbook, a damaged one,
// or more rows than a table holds.
bool ReadFirstSheet(std::string_view bytes, std::vector<SheetRow>& rows, Message& error);

// The same from the file at path (UTF-8), which libzip reads as it needs: the
// whole file is never in memory.
bool ReadFirstSheetOfFile(const std::string& path, std::vector<SheetRow>& rows, Message& error);
