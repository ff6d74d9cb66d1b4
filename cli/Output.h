#pragma once
#include <string>
#include <string_view>

#include "KeyMask.h"
#include "Message.h"
#include "Project.h"
#include "ProjectLock.h"

// What every command prints: UTF-8 text on stdout, messages on stderr prefixed
// with the command, so a script's log says which step failed.

// A text for the terminal with its control characters written out (\t, \r, \n,
// \x1b and the like), so that a file's texts can neither break a line of a table
// nor steer the terminal.
std::string EscapeControls(std::string_view utf8);
// A text of a project file (GBK) as every command but commands prints it.
std::string FileText(const Gbk& text);

void Print(std::string_view text);
void PrintLine(std::string_view line);
// The message goes out with its control characters escaped.
void Complain(const std::string& command, std::string_view message);
// A message of the core, in the language of the program; LastComplaint keeps its
// Chinese.
void Complain(const std::string& command, const Message& message);
// What Complain told last (UTF-8, unescaped), for a run that records its refusal
// in its report and log as well.
const std::string& LastComplaint();

// Reads the project file; on failure says why and returns false. Bytes after the
// last record are ignored with a note.
bool LoadProject(const std::string& command, const std::string& path, Project& project);

// For a command that reads, changes and writes the project file: holds it
// against other such runs until the lock goes (waiting for one that holds it);
// false after saying that the wait ran out.
bool LockProject(const std::string& command, const std::string& path, ProjectLock& lock);
