#pragma once
#include <optional>
#include <string>
#include <vector>

#include "LanguageOption.h"

// What dtuctl does first: the arguments after the program's name, UTF-8,
// with --lang taken out into language, and file size signals ignored. False
// after saying that --lang is wrong.
bool StartDtuctl(int argc, char** argv, std::vector<std::string>& args, std::optional<Language>& language);

// The commands' table and their dispatch: the arguments after the program's
// name, --lang taken out and the language installed. Returns the exit status.
int RunDtuctl(const std::vector<std::string>& args);

