#pragma once
#include <array>
#include <string>
#include <string_view>

#include "VarRecord.h"

constexpr int ListColumnCount = 16;
using RowCells = std::array<std::string, ListColumnCount>;

// The 16 texts (GBK) of a record's list row, as the New-variable and
// Edit-variable commands build it.
RowCells RowTexts(const VarRecord& record);

// The row that Open builds: the same but for its own data type names.
RowCells OpenRowTexts(const VarRecord& record);

// The captions of the list's 16 columns (GBK), shared by every view of the list.
const RowCells& ListHeader();

// "4X(D)n", or "0X(M)n" with the coil address taken modulo 16384.
std::string AddrCaption(const VarRecord& record);

// The UTF-8 form of a text that the list shows unchanged from row to row (a
// header, a data type name, the fixed cell texts), or null for any other text:
// the windows show them without a GBK converter.
const char* FixedListTextUtf8(std::string_view gbk);
