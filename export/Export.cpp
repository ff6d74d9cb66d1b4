/*
 * Gives every export call a fixed answer: header and cells are empty rows, row writes and Discard
 * do nothing, and Start, Save and ExportWorkbook return false, the last two with a message in
 * error.
 */
#include "Export.h"

const ExportRow& ExportHeader() { static ExportRow row; return row; }
ExportRow ExportCells(const VarRecord&, int) { return {}; }
struct WorkbookWriter::Impl {};
WorkbookWriter::WorkbookWriter() : impl_(nullptr) {}
WorkbookWriter::~WorkbookWriter() = default;
bool WorkbookWriter::Start(const std::string&) { return false; }
void WorkbookWriter::WriteRow(int, const ExportRow&) {}
bool WorkbookWriter::Save(std::string& error) { error = "not built yet"; return false; }
void WorkbookWriter::Discard() {}
bool ExportWorkbook(const Project&, const std::string&, std::string& error) { error = "not built yet"; return false; }
