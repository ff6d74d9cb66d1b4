#pragma once
#include <string>
#include <string_view>

#include "KeyMask.h"
#include "Project.h"

// What every command prints: UTF-8 text on stdout, messages on stderr prefixed
// with the command, so a script's log says which step failed.

void Print(std::string_view text);
void PrintLine(std::string_view line);
void Complain(const std::string& command, std::string_view message);

// Reads the project file; on failure says why and returns false.
bool LoadProject(const std::string& command, const std::string& path, Project& project);
