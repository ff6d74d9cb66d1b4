#pragma once
#include <string>

// The programs' own loadable modules (xlsx, station database, Modbus): each holds
// libraries that most runs never need, so that a program loads them only at
// their first use.
//
// Looks for fileName beside the program (a copied folder), then in the install's
// library folder next to the program's own, and at builtPath (where this build
// put it) only for a program inside the build tree, so an installed program never
// loads a module of a build that happens to be still there; onlyPath, when not
// empty, is the one place looked at (tests). Returns the module's entry function,
// to be cast to its real type, or null when no candidate is found whose version
// function says version. With secondSymbol, a candidate must have that function
// too, which goes into second.
using ModuleEntry = void (*)();
ModuleEntry LoadModule(const std::string& fileName, const std::string& builtPath, const std::string& onlyPath,
                 const char* versionSymbol, int version, const char* entrySymbol,
                 const char* secondSymbol = nullptr, ModuleEntry* second = nullptr);
