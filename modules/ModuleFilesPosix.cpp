#include "ModuleFiles.h"

#include <dlfcn.h>

#include <system_error>

std::filesystem::path ProgramDir()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

ModuleHandle OpenModule(const std::filesystem::path& path)
{
    // Its libraries (libcrypto above all) resolve their own symbols first
    // instead of searching every library the program has loaded: that halves
    // the load.
    return dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_DEEPBIND);
}

ModuleEntry ModuleSymbol(ModuleHandle module, const char* name)
{
    return reinterpret_cast<ModuleEntry>(dlsym(module, name));
}

void CloseModule(ModuleHandle module)
{
    dlclose(module);
}
