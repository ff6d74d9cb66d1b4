#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "Message.h"
#include "Project.h"

// A look over the whole project before it goes to a device: what the download
// refuses (errors) and what it lets through although the device or the cloud
// platform will likely get it wrong (warnings).
enum class ProblemSeverity { Error, Warning };

enum class ProblemKind {
    // errors
    UartInvalid,
    TextBreaksCommand,
    AddrOutsideWindow,
    // warnings
    StationBroadcast,
    StationOutOfRange,
    CloudAddrEmpty,
    CloudPortInvalid,
    DeviceIdEmpty,
    SameAddress,
    RegisterOverlap,
    PartNameEmpty,
    PartNameRepeated,
    StoreWithoutPeriod,
    ScaleNotNumber,
    ScaleLimitsEqual,
};

struct ProjectProblem {
    ProblemSeverity Severity = ProblemSeverity::Warning;
    ProblemKind Kind = ProblemKind::PartNameEmpty;
    int Row = -1;     // the variable's index in the table; -1: a device parameter
    int Column = -1;  // a variable's field, as its column of ListHeader()
    // A device parameter by the name dtuctl set knows it ("PLCAddr", "CloudAddr"),
    // or "UartCode" for the serial settings.
    std::string Param;
    int Other = -1;    // the earlier variable a repeat or an overlap meets
    Message Text;      // for people

    bool IsError() const { return Severity == ProblemSeverity::Error; }
};

// Every problem of the project at once: errors first, then warnings; within
// each the device parameters in the communication tab's order, then the
// variables in table order, each variable's in the order of its columns. The
// window starts are read as stored. A repeat or an overlap is told at the later
// variable.
std::vector<ProjectProblem> CheckProject(const Project& project);

bool HasErrors(const std::vector<ProjectProblem>& problems);

// Only the problems of these kinds, in their order.
std::vector<ProjectProblem> ProblemsOfKinds(const std::vector<ProjectProblem>& problems,
                                            std::initializer_list<ProblemKind> kinds);

// The error of a variable outside its window, for a check made against the
// window starts as typed rather than as stored.
ProjectProblem OutsideWindowProblem(const Project& project, int index);
