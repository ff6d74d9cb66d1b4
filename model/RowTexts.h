#pragma once
#include <array>
#include <string>
#include <string_view>

#include "VarRecord.h"

constexpr int ListColumnCount = 16;
using RowCells = std::array<Gbk, ListColumnCount>;

// The 16 texts (GBK) of a record's list row, as the New-variable and
// Edit-variable commands build it.
RowCells RowTexts(const VarRecord& record);

// The row that Open builds: the same but for its own data type names.
RowCells OpenRowTexts(const VarRecord& record);

// A fixed text in GBK, for records and files, and in UTF-8, for the windows.
struct TextPair {
    const char* GbkBytes;
    const char* Utf8;
};

// The caption of one of the list's 16 columns.
const TextPair& ListColumnName(int column);

// The captions of the list's 16 columns (GBK), shared by every view of the list.
const RowCells& ListHeader();

// "4X(D)n", or "0X(M)n" with the coil address taken modulo 16384.
Gbk AddrCaption(const VarRecord& record);

// The UTF-8 form of a text that the list shows unchanged from row to row (a
// header, a data type name, the fixed cell texts), or null for any other text:
// the GBK conversions look them up here (SetKnownUtf8).
const char* FixedListTextUtf8(const Gbk& text);
