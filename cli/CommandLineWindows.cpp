#include "CommandLine.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>
#include <cstdio>

#include "WideText.h"

// argv holds the arguments in the ANSI code page, which loses Chinese file names
// on most machines: they are read from the wide command line instead.
std::vector<std::string> CommandLineArgs(int, char**)
{
    SetConsoleOutputCP(CP_UTF8);
    // The output as on Linux, byte for byte: lines end in "\n", and the download
    // commands' own "\r\n" stays as it is.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i)
        args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}
