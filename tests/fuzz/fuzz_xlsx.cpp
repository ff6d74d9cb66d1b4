// The xlsx table reader on any bytes: the archive, its parts and the sheet.
#include "TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace table_fuzz;
    std::vector<SheetRow> rows;
    Message error;
    if (!ReadXlsxRows({reinterpret_cast<const char*>(data), size}, rows, error)) {
        Require(!error.Empty(), "a workbook refused without a reason");
        Require(rows.empty(), "a refused workbook left rows");
        return 0;
    }
    CheckRows(rows);
    CheckAccepted(ParseSheetRows(rows, true, Windows(), TableMode::Replace), true);
    return 0;
}
