// The CSV table reader on any bytes.
#include "TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace table_fuzz;
    CheckAccepted(ImportCsv({reinterpret_cast<const char*>(data), size}), false);
    return 0;
}
