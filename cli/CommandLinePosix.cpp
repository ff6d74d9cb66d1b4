/*
 * Copies the arguments after the program's name, bytes unchanged.
 */
#include "CommandLine.h"

std::vector<std::string> CommandLineArgs(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}
