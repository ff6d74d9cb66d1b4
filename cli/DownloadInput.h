#pragma once
#include <string>
#include <vector>

#include "Args.h"
#include "AssignParams.h"
#include "Download.h"
#include "Project.h"

// Takes the NAME=VALUE texts apart; false after saying which one is wrong.
bool ParseAssignments(const std::string& command, const std::vector<std::string>& texts,
                      std::vector<ParamAssignment>& out);

// Commits the assignments (AssignParams), telling its notes; false after telling
// the refusal.
bool CommitAssignments(const std::string& command, Project& project, const std::vector<ParamAssignment>& assignments);

// What the window's download checks before it opens the port: the project file
// (FILE, the first argument), the --set values committed with the address check,
// then the framing of every text. False after telling the refusal.
bool LoadDownloadInput(const Invocation& inv, Project& project);

// The download's commands as the user may see them: the device key masked unless
// showSecrets.
std::vector<std::string> ShownCommands(const Project& project, bool showSecrets);

// --fast and --gap MS (0 to 60000, only with --fast); false after saying what is wrong.
bool FastOptions(const Invocation& inv, DownloadOptions& options);
