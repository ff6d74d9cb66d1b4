#pragma once
#include <cstdlib>
#include <string>

// The build folder, where the programs under test live: DTU_BIN_DIR when set,
// else the folder the tests were built in.
inline std::string BinDir()
{
    const char* dir = std::getenv("DTU_BIN_DIR");
    return dir && *dir ? dir : DTU_BUILD_DIR;
}
