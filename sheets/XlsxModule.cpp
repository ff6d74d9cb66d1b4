#include "XlsxModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

#include <memory>
#include <vector>

namespace {

struct Loaded {
    bool Tried = false;
    XlsxLibrary* Library = nullptr;
    std::string OnlyPath;  // set by UseXlsxModuleAt
    // Kept for the rest of the run: the library they hand out lives in them, and
    // a QLibrary that goes does not unload its library.
    std::vector<std::unique_ptr<QLibrary>> Modules;
};

Loaded& State()
{
    static Loaded state;
    return state;
}

std::vector<QString> Candidates()
{
    if (!State().OnlyPath.empty())
        return {QString::fromStdString(State().OnlyPath)};
    std::vector<QString> paths;
    // Installed, the module stands beside the program; in the build tree, where
    // the build wrote it.
    if (QCoreApplication::instance())
        paths.push_back(QCoreApplication::applicationDirPath() + QStringLiteral("/" DTU_XLSX_MODULE_NAME));
    paths.push_back(QStringLiteral(DTU_XLSX_MODULE_BUILT));
    return paths;
}

XlsxLibrary* Load()
{
    using Version = int (*)();
    using Entry = XlsxLibrary* (*)();
    for (const QString& path : Candidates()) {
        auto module = std::make_unique<QLibrary>(path);
        const auto version = reinterpret_cast<Version>(module->resolve("dtu_xlsx_version"));
        const auto entry = reinterpret_cast<Entry>(module->resolve("dtu_xlsx_library"));
        if (version && entry && version() == XlsxModuleVersion) {
            State().Modules.push_back(std::move(module));
            return entry();
        }
        module->unload();
    }
    return nullptr;
}

} // namespace

XlsxLibrary* XlsxModule()
{
    Loaded& state = State();
    if (!state.Tried) {
        state.Library = Load();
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
