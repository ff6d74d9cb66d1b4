#pragma once
#include <filesystem>

#include "LoadModule.h"

// What loading a module takes from the system (one file per system).

// The folder of the running program; empty when the system does not say.
std::filesystem::path ProgramDir();

using ModuleHandle = void*;
// Null when the file is no module this program can load.
ModuleHandle OpenModule(const std::filesystem::path& path);
ModuleEntry ModuleSymbol(ModuleHandle module, const char* name);
void CloseModule(ModuleHandle module);
