#include "XlsxModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    if (!QCoreApplication::instance())
        return {QStringLiteral(DTU_XLSX_MODULE_BUILT)};
    // Beside the program (a copied folder), then the install's library folder,
    // both from where the program itself is; the build's own path only for a
    // program inside the build tree, so an installed one never loads a module
    // of a build that happens to be still there.
    const QString dir = QCoreApplication::applicationDirPath();
    std::vector<QString> paths{dir + QStringLiteral("/" DTU_XLSX_MODULE_NAME),
                               QDir::cleanPath(dir + QStringLiteral("/" DTU_XLSX_MODULE_FROM_BIN "/" DTU_XLSX_MODULE_NAME))};
    const QString tree = QDir(QStringLiteral(DTU_BUILD_TREE)).canonicalPath();
    if (!tree.isEmpty() && QDir(dir).canonicalPath().startsWith(tree + QLatin1Char('/')))
        paths.push_back(QStringLiteral(DTU_XLSX_MODULE_BUILT));
    return paths;
}

XlsxLibrary* Load()
{
    using Version = int (*)();
    using Entry = XlsxLibrary* (*)();
    for (const QString& path : Candidates()) {
        // A missing candidate is passed by, not loaded under each name QLibrary
        // would try for it.
        if (!QFileInfo::exists(path))
            continue;
        auto module = std::make_unique<QLibrary>(path);
        // Its libraries (libcrypto above all) resolve their own symbols first
        // instead of searching every library the program has loaded: that
        // halves the load.
        module->setLoadHints(QLibrary::DeepBindHint);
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
