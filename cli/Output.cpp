#include "Output.h"

#include <cstdio>

#include "ProjectFile.h"

void Print(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintLine(std::string_view line)
{
    Print(line);
    std::fputc('\n', stdout);
}

void Complain(const std::string& command, std::string_view message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "dtuctl %s: %.*s\n", command.c_str(), static_cast<int>(message.size()), message.data());
}

bool LoadProject(const std::string& command, const std::string& path, Project& project)
{
    const FileResult read = ReadProjectFile(project, path);
    if (!read.Ok) {
        Complain(command, read.Reason);
        return false;
    }
    project.ProjectPath = path;
    return true;
}
