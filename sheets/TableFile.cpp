/*
 * Exports the whole variable table, with the format chosen from the path's extension before any
 * output starts. A workbook is streamed row by row through WorkbookWriter, while CSV is built in
 * memory as one string and handed to ReplaceFileContents. Both draw on ListHeader and
 * TableRowTexts, so the two formats hold the same columns.
 */
#include "TableFile.h"

#include <filesystem>

#include "Message.h"
#include "SafeFile.h"
#include "WorkbookWriter.h"

namespace {

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through whatever
// the locale.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// ---- writing ----

Result<> WriteXlsx(const Project& project, const std::string& path)
{
    // Streamed: only this program and spreadsheets read the table file back,
    // and all of them take inline strings. (The cloud workbook keeps the shared
    // strings table that the platform's importer has always been given.)
    WorkbookWriter writer;
    if (Result<> started = writer.Start(path, true); !started)
        return started;
    // Streamed rows must go out in ascending order: the header takes row 0, so record i lands in
    // row i + 1.
    writer.WriteRow(0, ListHeader());
    for (int i = 0; i < project.VarCount; ++i)
        writer.WriteRow(i + 1, TableRowTexts(project.Record(i)));
    // WriteRow returns nothing; the first cell error it met is reported here.
    return writer.Save();
}

} // namespace

Message WrongTableExtension()
{
    return CoreText("变量表文件必须是 .xlsx 或 .csv 文件");
}


TableFormat TableFormatOf(const std::string& path)
{
    const std::string extension =
        Lower(std::filesystem::path(std::u8string(path.begin(), path.end())).extension().string());
    if (extension == ".xlsx")
        return TableFormat::Xlsx;
    if (extension == ".csv")
        return TableFormat::Csv;
    return TableFormat::Unknown;
}

std::string TableCsvBytes(const VarRecord* records, int count)
{
    std::vector<std::vector<std::string>> cells = TableCells(records, count, true);
    // Guarding comes before quoting, so that the apostrophe ends up inside the quotes.
    for (std::vector<std::string>& row : cells)
        for (std::string& cell : row)
            GuardFormula(cell);
    return Utf8Bom + DelimitedText(cells, ',', "\r\n");
}

Result<> WriteTableFile(const Project& project, const std::string& path)
{
    switch (TableFormatOf(path)) {
    case TableFormat::Xlsx:
        return WriteXlsx(project, path);
    case TableFormat::Csv:
        return ReplaceFileContents(path, TableCsvBytes(project.VarTable.data(), project.VarCount));
    case TableFormat::Unknown:
        break;
    }
    return Fail(WrongTableExtension());
}
