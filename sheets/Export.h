#pragma once
#include <array>
#include <string>

#include "Project.h"

constexpr int ExportColumnCount = 15;
using ExportRow = std::array<std::string, ExportColumnCount>;  // GBK

// Row 1 of the sheet.
const ExportRow& ExportHeader();

// The row of the variable at index i of the table.
ExportRow ExportCells(const VarRecord& record, int index);

// Writes the sheet with libxlsxwriter: every cell a string, texts converted from
// GBK to UTF-8, the file replaced as ReplaceFileContents does (SafeFile.h).
class WorkbookWriter {
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // False when the writer cannot start. Nothing on disk is touched before Save.
    bool Start(const std::string& path);
    // row counted from 0 (0 is the header row)
    void WriteRow(int row, const ExportRow& cells);
    // Writes the workbook; false with a reason (UTF-8) when the file could not be
    // written, and then the target and its folder are as they were.
    bool Save(std::string& error);
    // Drops the workbook without writing anything.
    void Discard();

private:
    struct Impl;
    Impl* impl_;
};

// The whole export without windows: header, one row per variable, save.
bool ExportWorkbook(const Project& project, const std::string& path, std::string& error);
