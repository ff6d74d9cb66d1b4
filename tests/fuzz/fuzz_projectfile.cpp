#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ProjectFile.h"

namespace {

// A project unlike anything a file gives, so that any change a refused file
// makes, or a slot an accepted file should not reach, shows.
std::unique_ptr<Project> MakeBaseline()
{
    auto p = std::make_unique<Project>();
    for (size_t i = 0; i < MaxVarCount; ++i)
        p->VarTable[i].Bytes.fill(static_cast<uint8_t>(0xA0 + i % 16));
    p->VarCount = 7;
    p->Params.UartCode = 0xBEEF;
    p->Params.PLCAddr = -7;
    p->Params.UploadTime = 1234;
    SetParamText(p->Params.CloudAddr, "baseline.example");
    p->ProjectPath = "/baseline.cloud2";
    p->SelectedIndex = 5;
    p->DialogAccepted = 1;
    p->PortNames[3] = "ttyUSB3";
    p->SavedParams.UploadTime = 77;
    return p;
}

const Project& Baseline()
{
    static const std::unique_ptr<Project> baseline = MakeBaseline();
    return *baseline;
}

void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "project file reader: %s\n", what);
    std::abort();
}

bool SameBesidesTheFile(const Project& a, const Project& b)
{
    return a.ProjectPath == b.ProjectPath && a.SelectedIndex == b.SelectedIndex
        && a.DialogAccepted == b.DialogAccepted && a.PortNames == b.PortNames && a.SavedParams == b.SavedParams;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Project* const project = new Project;
    *project = Baseline();
    uint64_t ignored = 0;
    const Result<> result = ParseProjectImage(data, size, *project, &ignored);
    Require(project->VarCount <= MaxVarCount, "VarCount above the table");
    Require(SameBesidesTheFile(*project, Baseline()), "changed state the file does not hold");

    if (!result.Ok()) {
        Require(!result.Error().Empty(), "refused without a reason");
        Require(project->VarCount == Baseline().VarCount && project->Params == Baseline().Params
                    && project->VarTable == Baseline().VarTable,
                "a refused file changed the project");
        return 0;
    }
    // An accepted file is exactly the image of what it gave, then the bytes it
    // ignored, and reached no slot behind it.
    Require(ignored <= size && ProjectImage(*project) == std::string(reinterpret_cast<const char*>(data), size - ignored),
            "accepted bytes do not write back the same");
    for (size_t i = project->VarCount; i < MaxVarCount; ++i)
        Require(project->VarTable[i] == Baseline().VarTable[i], "a slot behind VarCount changed");
    return 0;
}
