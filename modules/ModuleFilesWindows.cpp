#include "ModuleFiles.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

std::filesystem::path ProgramDir()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

ModuleHandle OpenModule(const std::filesystem::path& path)
{
    // The module's own libraries are looked for in its folder first.
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

ModuleEntry ModuleSymbol(ModuleHandle module, const char* name)
{
    return reinterpret_cast<ModuleEntry>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModule(ModuleHandle module)
{
    ::FreeLibrary(static_cast<HMODULE>(module));
}
