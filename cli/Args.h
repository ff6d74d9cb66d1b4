#pragma once
#include <map>
#include <string>
#include <vector>

#include "Result.h"

// Exit statuses of every command.
enum ExitCode {
    ExitOk = 0,
    ExitDeviceFailed = 1,  // the device failed or refused, or the port would not open
    ExitWriteFailed = 1,   // a file could not be written, or stayed locked by another run
    ExitBadInput = 2,      // bad usage or bad input: nothing written, nothing sent
};

struct OptionDef {
    const char* Name;   // "--port"
    const char* Value;  // placeholder shown in the help ("P"), nullptr for a flag
    const char* Help;
    bool Repeatable = false;
};

// A command line after the command's name, taken apart by its command's options.
struct Invocation {
    std::string Command;
    std::vector<std::string> Positional;
    std::map<std::string, std::vector<std::string>> Options;  // a flag has one empty value
    bool Help = false;

    bool Has(const std::string& name) const { return Options.count(name) > 0; }
    // The last value given, or empty.
    std::string Value(const std::string& name) const;
    const std::vector<std::string>& Values(const std::string& name) const;
};

// Options are "--name value" or "--name=value"; "--" ends them. Refused for an
// unknown option, a missing value or a flag given a value. The command's name is
// the caller's to fill in.
Result<Invocation> ParseInvocation(const std::vector<std::string>& args, const std::vector<OptionDef>& options);
