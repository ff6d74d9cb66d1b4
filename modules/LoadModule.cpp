#include "LoadModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace {

std::vector<QString> Candidates(const std::string& fileName, const std::string& builtPath)
{
    const QString built = QString::fromStdString(builtPath);
    if (!QCoreApplication::instance())
        return {built};
    const QString name = QString::fromStdString(fileName);
    const QString dir = QCoreApplication::applicationDirPath();
    std::vector<QString> paths{dir + QLatin1Char('/') + name,
                               QDir::cleanPath(dir + QStringLiteral("/" DTU_MODULE_FROM_BIN "/") + name)};
    const QString tree = QDir(QStringLiteral(DTU_BUILD_TREE)).canonicalPath();
    if (!tree.isEmpty() && QDir(dir).canonicalPath().startsWith(tree + QLatin1Char('/')))
        paths.push_back(built);
    return paths;
}

} // namespace

ModuleEntry LoadModule(const std::string& fileName, const std::string& builtPath, const std::string& onlyPath,
                 const char* versionSymbol, int version, const char* entrySymbol,
                 const char* secondSymbol, ModuleEntry* second)
{
    // Kept for the rest of the run: what a module hands out lives in it, and a
    // QLibrary that goes does not unload its library.
    static std::mutex mutex;
    static std::vector<std::unique_ptr<QLibrary>> modules;
    using Version = int (*)();
    const std::vector<QString> paths =
        onlyPath.empty() ? Candidates(fileName, builtPath) : std::vector<QString>{QString::fromStdString(onlyPath)};
    for (const QString& path : paths) {
        // A missing candidate is passed by, not loaded under each name QLibrary
        // would try for it.
        if (!QFileInfo::exists(path))
            continue;
        auto module = std::make_unique<QLibrary>(path);
        // Its libraries (libcrypto above all) resolve their own symbols first
        // instead of searching every library the program has loaded: that
        // halves the load.
        module->setLoadHints(QLibrary::DeepBindHint);
        const auto versionOf = reinterpret_cast<Version>(module->resolve(versionSymbol));
        const auto entry = reinterpret_cast<ModuleEntry>(module->resolve(entrySymbol));
        const auto other = secondSymbol ? reinterpret_cast<ModuleEntry>(module->resolve(secondSymbol)) : nullptr;
        if (versionOf && entry && (!secondSymbol || other) && versionOf() == version) {
            if (second)
                *second = other;
            const std::lock_guard<std::mutex> lock(mutex);
            modules.push_back(std::move(module));
            return entry;
        }
        module->unload();
    }
    return nullptr;
}
