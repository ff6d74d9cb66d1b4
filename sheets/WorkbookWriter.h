#pragma once
#include <span>
#include <string>

#include "GbkBytes.h"
#include "Result.h"

// Writes a one-sheet workbook with libxlsxwriter: every cell a string, texts
// converted from GBK to UTF-8, the file replaced as ReplaceFileContents does
// (SafeFile.h).
class WorkbookWriter {
public:
    WorkbookWriter();
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // A failure when the writer cannot start. The target and its folder are not
    // touched before Save. streamed: rows must come in order and go out as they
    // come, as inline strings into an anonymous temporary of libxlsxwriter's
    // (constant_memory), which is quicker; else the book is held in memory with
    // a shared strings table until it is written.
    Result<> Start(const std::string& path, bool streamed = false);
    // row counted from 0; row 0 is the header, whose texts set the column widths
    void WriteRow(int row, std::span<const Gbk> cells);
    // Writes the workbook; when the file could not be written, the target and
    // its folder are as they were.
    Result<> Save();
    // Drops the workbook without writing anything.
    void Discard();

private:
    struct Impl;
    Impl* impl_;
};
