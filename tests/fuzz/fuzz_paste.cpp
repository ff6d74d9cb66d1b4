// The paste: tab-separated text with or without the header line.
#include "TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace table_fuzz;
    const Result<std::vector<SheetRow>> rows = SplitDelimited({reinterpret_cast<const char*>(data), size}, '\t');
    if (!rows) {
        Require(!rows.Error().Empty(), "a paste refused without a reason");
        return 0;
    }
    CheckRows(*rows);
    const SheetImport import = ParseSheetRows(*rows, StartsWithHeader(*rows), Windows(), TableMode::Append);
    CheckAccepted(import, false);
    if (!import.Ok())
        return 0;
    // What a copy of the pasted rows puts on the clipboard pastes back the same.
    const Project project = ProjectOf(import.Records);
    const std::string text = TableRowsText(project.VarTable.data(), project.VarCount, true);
    const Result<std::vector<SheetRow>> copied = SplitDelimited(text, '\t');
    Require(copied.Ok(), "a copy could not be split again");
    const SheetImport back = ParseSheetRows(*copied, StartsWithHeader(*copied), Windows(), TableMode::Append);
    Require(back.Ok() && back.Records == import.Records, "copy then paste changed the records");
    return 0;
}
