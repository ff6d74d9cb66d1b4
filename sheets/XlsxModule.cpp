#include "XlsxModule.h"

#include "LoadModule.h"

namespace {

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

} // namespace

XlsxLibrary* XlsxModule()
{
    Loaded& state = State();
    if (!state.Tried) {
        using Entry = XlsxLibrary* (*)();
        if (const ModuleEntry entry = LoadModule(DTU_XLSX_MODULE_NAME, DTU_XLSX_MODULE_BUILT, state.OnlyPath,
                                                 "dtu_xlsx_version", XlsxModuleVersion, "dtu_xlsx_library"))
            state.Library = reinterpret_cast<Entry>(entry)();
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
