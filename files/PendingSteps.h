#pragma once
// The steps of a safe save that each system takes its own way, behind
// PendingFile: SafeFilePosix.cpp and SafeFileWindows.cpp each give one
// SystemSteps; PendingFile.cpp holds the order of the steps, which they share.
#include <memory>
#include <string>
#include <string_view>

#include "SafeFile.h"

struct PendingFile::State {
    virtual ~State() = default;
    static std::unique_ptr<State> Make();

    // The target is one that may be replaced (Shown names it).
    virtual Result<> Inspect() = 0;
    // What killed saves of the same target left beside it.
    virtual void ClearLeftovers() = 0;
    // A temporary beside the target, held open.
    virtual Result<> Create() = 0;
    // Bytes into the temporary: the system's reason when they did not all go.
    virtual Message Write(std::string_view bytes) = 0;
    // The temporary on disk, then in the target's place; a failure removes it.
    virtual Result<> Finish() = 0;
    virtual void Abort() = 0;

    std::string Shown;     // the target as the caller named it
    std::string TempText;  // the temporary's path while there is one
};
