#pragma once
#include <array>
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
bool ExportWorkbook(const Project& project, const std::string& path, std::string& error);
