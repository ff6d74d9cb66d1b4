#pragma once
#include <string>
#include <vector>

// The command's arguments after the program's name, UTF-8. On Windows also
// makes the console show UTF-8, which is what dtuctl prints, and writes the
// output's bytes as they are.
std::vector<std::string> CommandLineArgs(int argc, char** argv);
