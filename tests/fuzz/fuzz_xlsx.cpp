// The xlsx table reader on any bytes: the archive, its parts and the sheet.
#include "TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace table_fuzz;
    const Result<std::vector<SheetRow>> rows = ReadXlsxRows({reinterpret_cast<const char*>(data), size});
    if (!rows) {
        Require(!rows.Error().Empty(), "a workbook refused without a reason");
        return 0;
    }
    CheckRows(*rows);
    CheckAccepted(ParseSheetRows(*rows, true, Windows(), TableMode::Replace), true);
    return 0;
}
