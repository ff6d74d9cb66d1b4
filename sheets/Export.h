#pragma once
#include <array>
#include <functional>
#include <string>

#include "Project.h"
#include "WorkbookWriter.h"

constexpr int ExportColumnCount = 15;
using ExportRow = std::array<Gbk, ExportColumnCount>;

// Row 1 of the sheet.
const ExportRow& ExportHeader();

// The row of the variable at index i of the table.
ExportRow ExportCells(const VarRecord& record, int index);

// The whole export without windows: header, one row per variable, save.
// beforeWriting, when given, runs once the workbook has started (the window
// stores its page's values there); false from it drops the workbook unwritten,
// a failure with no message (the window has told why).
Result<> ExportWorkbook(const Project& project, const std::string& path,
                        const std::function<bool()>& beforeWriting = {});
