#pragma once
// What every table reader under fuzzing must give: an accepted import holds
// only what the editor could have made, and writing it out and reading it
// back gives the same records and the same bytes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "SheetRows.h"
#include "TableFile.h"
#include "VarEntry.h"

namespace table_fuzz {

inline void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "table reader: %s\n", what);
    std::abort();
}

// The windows every import is judged against: both start at 0.
inline const Project& Windows()
{
    static const std::unique_ptr<Project> project = std::make_unique<Project>();
    return *project;
}

inline bool Fits(const Gbk& text, int maxBytes)
{
    if (text.Size() > static_cast<size_t>(maxBytes))
        return false;
    for (const char c : text.View())
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

// What the readers gave is within what they may keep.
inline void CheckRows(const std::vector<SheetRow>& rows)
{
    Require(rows.size() <= static_cast<size_t>(SheetLimits::Rows), "more rows kept than a table holds");
    for (const SheetRow& row : rows) {
        Require(row.Cells.size() <= SheetLimits::Columns, "more columns kept than the limit");
        for (const std::string& cell : row.Cells)
            Require(cell.size() <= SheetLimits::CellBytes, "a cell kept longer than the limit");
    }
}

inline SheetImport ImportCsv(std::string_view bytes)
{
    const Result<std::vector<SheetRow>> rows = ReadCsvRows(bytes);
    if (!rows) {
        Require(!rows.Error().Empty(), "a CSV refused without a reason");
        SheetImport refused;
        refused.Problems.push_back({0, {}, rows.Error()});
        return refused;
    }
    CheckRows(*rows);
    return ParseSheetRows(*rows, true, Windows(), TableMode::Replace);
}

inline Project ProjectOf(const std::vector<VarRecord>& records)
{
    Project project;
    for (const VarRecord& r : records)
        project.VarTable[project.VarCount++] = r;
    return project;
}

// The accepted records, within the editor's limits, come back the same
// through the CSV file and, when asked, through the workbook.
inline void CheckAccepted(const SheetImport& import, bool throughWorkbook)
{
    if (!import.Ok())
        return;
    Require(!import.Records.empty() && import.Records.size() <= static_cast<size_t>(MaxVarCount),
            "an accepted table of no rows or too many");
    for (const VarRecord& r : import.Records) {
        Require(Fits(r.VarName(), VarNameMaxBytes) && Fits(r.PartName(), PartNameMaxBytes)
                    && Fits(r.Unit(), UnitMaxBytes) && Fits(r.Period(), PeriodMaxBytes)
                    && Fits(r.InMin(), ScaleMaxBytes) && Fits(r.InMax(), ScaleMaxBytes)
                    && Fits(r.OutMin(), ScaleMaxBytes) && Fits(r.OutMax(), ScaleMaxBytes),
                "an accepted text the editor could not hold");
        Require(!r.VarName().Empty(), "an accepted empty name");
    }
    const Project project = ProjectOf(import.Records);
    const std::string csv = TableCsvBytes(project.VarTable.data(), project.VarCount);
    const SheetImport back = ImportCsv(csv);
    Require(back.Ok() && back.Records == import.Records, "export then import of CSV changed the records");
    const Project again = ProjectOf(back.Records);
    Require(TableCsvBytes(again.VarTable.data(), again.VarCount) == csv, "the CSV bytes changed on the way back");
    if (!throughWorkbook)
        return;
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("table_fuzz_" + std::to_string(getpid()) + ".xlsx")).string();
    Require(WriteTableFile(project, path).Ok(), "the workbook could not be written");
    const Result<std::vector<SheetRow>> rows = ReadTableFile(path);
    Require(rows.Ok(), "the written workbook could not be read");
    std::filesystem::remove(path);
    const SheetImport fromBook = ParseSheetRows(*rows, true, Windows(), TableMode::Replace);
    Require(fromBook.Ok() && fromBook.Records == import.Records, "export then import of xlsx changed the records");
}

} // namespace table_fuzz
