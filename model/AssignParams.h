#pragma once
#include <string>
#include <vector>

#include "Message.h"
#include "Project.h"

// A device parameter given on the command line as NAME=VALUE (UTF-8).
struct ParamAssignment {
    std::string Name;
    std::string Value;
};

// The names that can be assigned, as the communication tab has a box for each.
extern const char* const AssignableNames[8];

// Splits NAME=VALUE; false with a message for a missing '=' or an unknown name.
bool ParseAssignment(const std::string& text, ParamAssignment& out, Message& error);

struct AssignOutcome {
    bool Ok = true;
    Message Error;               // when refused
    std::vector<Message> Notes;  // values stored other than given: cut texts, a limited upload time
};

// Commits the assignments as the communication tab commits what is typed into it:
// ShowParams, the named boxes replaced, CommitParams with its conversions and its
// address check, then the address check again on the 16 bits stored, as the
// download and every later command read them. The upload time is converted strictly, then limited like the spin
// box. Parameters not named keep the file's values, UartCode among them. Refused
// (a conversion error, a text GBK cannot hold, a variable outside its window), the
// project is left as it was. With no assignments this is the check that Save, the
// export and the download make.
AssignOutcome AssignParams(Project& project, const std::vector<ParamAssignment>& assignments);
