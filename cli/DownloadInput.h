#pragma once
#include <string>
#include <vector>

#include "Args.h"
#include "AssignParams.h"
#include "Download.h"
#include "Project.h"
#include "ProjectCheck.h"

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

// A problem of the project check as dtuctl check prints it:
// 行号<TAB>变量名称<TAB>列<TAB>问题, "-" for the row and the name of a device
// parameter, whose column is its name for set; the column names stay Chinese.
std::string CheckLine(const Project& project, const ProjectProblem& problem);

// The check's warnings before a download, on stderr (the errors have refused the
// run before); with --strict one refuses it. False after telling the refusal.
bool WarnBeforeDownload(const Invocation& inv, const Project& project, const std::vector<ProjectProblem>& problems);
