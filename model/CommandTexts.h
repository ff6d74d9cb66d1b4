#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Message.h"
#include "Project.h"

// A comma, CR, LF or zero byte: the device would take the text apart.
bool BreaksFraming(std::string_view text);

// A text that would change a command's framing (a comma, CR, LF or zero byte).
struct FramingProblem {
    std::string Field;   // UTF-8 name of the field, as the communication tab labels it
    int VarIndex = -1;   // the variable, for a part name
};

// Every one of the four cloud texts that cannot go into a command, in the
// communication tab's order.
std::vector<FramingProblem> ParamTextProblems(const DeviceParams& params);

// Every text of the project that cannot go into a command, and serial settings
// in UartCode that no selector item holds: the cloud texts, the serial settings,
// then the part names in table order.
std::vector<FramingProblem> CommandTextProblems(const Project& project);

// The first of the four cloud texts that cannot go into a command, if any.
std::optional<FramingProblem> CheckParamTexts(const DeviceParams& params);

// The first text of the project that cannot go into a command, if any, or serial
// settings in UartCode that no selector item holds.
std::optional<FramingProblem> CheckCommandTexts(const Project& project);

// The refusal as the user reads it, naming the field and, for a part
// name, the variable.
Message FramingProblemText(const Project& project, const FramingProblem& problem);
