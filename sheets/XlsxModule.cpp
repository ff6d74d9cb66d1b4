/*
 * Hands out the xlsx writer and reader libraries, loading each module at its first use. Both
 * accessors pass their own slot of one shared state to the same template, which keeps the outcome,
 * failure included. UseXlsxModuleAt sets the path given to later loads and empties both slots.
 */
#include "XlsxModule.h"

#include "Message.h"
#include "LoadModule.h"

namespace {

template <class Library>
struct Loaded {
    bool Tried = false;
    Library* Found = nullptr;
};

struct Modules {
    Loaded<XlsxWriterLibrary> Writer;
    Loaded<XlsxReaderLibrary> Reader;
    std::string OnlyPath;  // set by UseXlsxModuleAt
};

Modules& State()
{
    static Modules state;
    return state;
}

// The library the module's entry returns; a module with texts of its own
// (translateSymbol) is handed the program's translation first.
template <class Library>
Library* Load(Loaded<Library>& loaded, const char* fileName, const char* builtPath, const char* entrySymbol,
              const char* translateSymbol)
{
    // A failed load sets Tried too, so a missing module is looked for once and stays null until
    // the slot is emptied.
    if (!loaded.Tried) {
        using Entry = Library* (*)();
        ModuleEntry translate = nullptr;
        if (const ModuleEntry entry = LoadModule(fileName, builtPath, State().OnlyPath, "dtu_xlsx_version",
                                                 XlsxModuleVersion, entrySymbol, translateSymbol, &translate)) {
            loaded.Found = reinterpret_cast<Entry>(entry)();
        }
        loaded.Tried = true;
    }
    return loaded.Found;
}

} // namespace

XlsxWriterLibrary* XlsxWriterModule()
{
    return Load(State().Writer, DTU_XLSX_WRITER_NAME, DTU_XLSX_WRITER_BUILT, "dtu_xlsx_writer", nullptr);
}

XlsxReaderLibrary* XlsxReaderModule()
{
    return Load(State().Reader, DTU_XLSX_READER_NAME, DTU_XLSX_READER_BUILT, "dtu_xlsx_reader",
                "dtu_xlsx_translate");
}

void UseXlsxModuleAt(const std::string& path)
{
    Modules& state = State();
    state.OnlyPath = path;
    // With Tried false again, the next accessor call loads from the new path.
    state.Writer = {};
    state.Reader = {};
}
