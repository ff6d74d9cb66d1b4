#pragma once
#include <string>
#include <vector>

#include "Message.h"
#include "Project.h"
#include "Result.h"

// A device parameter given on the command line as NAME=VALUE (UTF-8).
struct ParamAssignment {
    std::string Name;
    std::string Value;
};

// The names that can be assigned, as the communication tab has a box for each.
extern const char* const AssignableNames[8];

// Splits NAME=VALUE; refused for a missing '=' or an unknown name.
Result<ParamAssignment> ParseAssignment(const std::string& text);

// What AssignParams tells of values stored other than given: cut texts, a
// limited upload time.
using AssignNotes = std::vector<Message>;

// Commits the assignments as the communication tab commits what is typed into it:
// ShowParams, the named boxes replaced, CommitParams with its conversions and its
// address check, then the address check again on the 16 bits stored, as the
// download and every later command read them. The upload time is converted strictly, then limited like the spin
// box. Parameters not named keep the file's values, UartCode among them. Refused
// (a conversion error, a text GBK cannot hold, a variable outside its window), the
// project is left as it was. With no assignments this is the check that Save, the
// export and the download make.
Result<AssignNotes> AssignParams(Project& project, const std::vector<ParamAssignment>& assignments);
