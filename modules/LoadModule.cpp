#include "LoadModule.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "ModuleFiles.h"

namespace {

namespace fs = std::filesystem;

// Paths are UTF-8 here on every system.
fs::path PathOf(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

bool Inside(const fs::path& dir, const fs::path& tree)
{
    std::error_code error;
    const fs::path a = fs::canonical(dir, error);
    if (error)
        return false;
    const fs::path b = fs::canonical(tree, error);
    if (error)
        return false;
    const auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end() && rest != a.end();
}

std::vector<fs::path> Candidates(const std::string& fileName, const std::string& builtPath)
{
    const fs::path built = PathOf(builtPath);
    const fs::path dir = ProgramDir();
    if (dir.empty())
        return {built};
    std::vector<fs::path> paths{dir / PathOf(fileName),
                                (dir / PathOf(DTU_MODULE_FROM_BIN) / PathOf(fileName)).lexically_normal()};
    if (Inside(dir, PathOf(DTU_BUILD_TREE)))
        paths.push_back(built);
    return paths;
}

} // namespace

ModuleEntry LoadModule(const std::string& fileName, const std::string& builtPath, const std::string& onlyPath,
                 const char* versionSymbol, int version, const char* entrySymbol,
                 const char* secondSymbol, ModuleEntry* second)
{
    // Kept for the rest of the run: what a module hands out lives in it.
    static std::mutex mutex;
    using Version = int (*)();
    const std::vector<fs::path> paths =
        onlyPath.empty() ? Candidates(fileName, builtPath) : std::vector<fs::path>{PathOf(onlyPath)};
    for (const fs::path& path : paths) {
        // A missing candidate is passed by, not searched for under other names.
        std::error_code error;
        if (!fs::exists(path, error))
            continue;
        const std::lock_guard<std::mutex> lock(mutex);
        ModuleHandle module = OpenModule(path);
        if (!module)
            continue;
        const auto versionOf = reinterpret_cast<Version>(ModuleSymbol(module, versionSymbol));
        const auto entry = ModuleSymbol(module, entrySymbol);
        const auto other = secondSymbol ? ModuleSymbol(module, secondSymbol) : nullptr;
        if (versionOf && entry && (!secondSymbol || other) && versionOf() == version) {
            if (second)
                *second = other;
            return entry;
        }
        CloseModule(module);
    }
    return nullptr;
}
