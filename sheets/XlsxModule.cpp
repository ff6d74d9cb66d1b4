#include "XlsxModule.h"

#include "CoreText.h"
#include "LoadModule.h"

namespace {

using Translate = void (*)(CoreTranslation);

struct Loaded {
    bool Tried = false;
    XlsxLibrary* Library = nullptr;
    std::string OnlyPath;  // set by UseXlsxModuleAt
};

Loaded& State()
{
    static Loaded state;
    return state;
}

// The module's texts take the program's language, whenever it is chosen.
std::string ProgramText(const char* chinese)
{
    return CoreText(chinese);
}

} // namespace

XlsxLibrary* XlsxModule()
{
    Loaded& state = State();
    if (!state.Tried) {
        using Entry = XlsxLibrary* (*)();
        const auto find = [&](const char* symbol) {
            return LoadModule(DTU_XLSX_MODULE_NAME, DTU_XLSX_MODULE_BUILT, state.OnlyPath, "dtu_xlsx_version",
                              XlsxModuleVersion, symbol);
        };
        // The second look finds the module already loaded.
        if (const ModuleEntry entry = find("dtu_xlsx_library")) {
            if (const ModuleEntry translate = find("dtu_xlsx_translate")) {
                reinterpret_cast<Translate>(translate)(ProgramText);
                state.Library = reinterpret_cast<Entry>(entry)();
            }
        }
        state.Tried = true;
    }
    return state.Library;
}

void UseXlsxModuleAt(const std::string& path)
{
    Loaded& state = State();
    state.OnlyPath = path;
    state.Tried = false;
    state.Library = nullptr;
}
