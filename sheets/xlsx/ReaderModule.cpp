// The reader's module: the xlsx reader on libzip and expat (SheetReader.h).
#include "TrText.h"
#include "SheetReader.h"
#include "XlsxModule.h"

namespace {

class Library : public XlsxReaderLibrary {
public:
    bool ReadFirstSheet(std::string_view bytes, std::vector<SheetRow>& rows, Message& error) override
    {
        return ::ReadFirstSheet(bytes, rows, error);
    }

    bool ReadFirstSheetOfFile(const std::string& path, std::vector<SheetRow>& rows, Message& error) override
    {
        return ::ReadFirstSheetOfFile(path, rows, error);
    }
};

} // namespace

extern "C" {

// Exported under C names, so that the loader finds them whatever the compiler.
int dtu_xlsx_version()
{
    return XlsxModuleVersion;
}

// The module has a CoreText of its own: the program hands it its translation.
void dtu_xlsx_translate(CoreTranslation translate)
{
    SetCoreTranslation(translate);
}

XlsxReaderLibrary* dtu_xlsx_reader()
{
    static Library library;
    return &library;
}

}
