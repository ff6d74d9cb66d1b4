#pragma once
#include <cstdint>
#include <string>

#include "Result.h"

// An exclusive lock on a project file for a command that reads, changes and
// writes it, so that two such runs on one file take turns instead of one losing
// the other's changes. Commands that only read are not held up.
class ProjectLock {
public:
    ProjectLock() = default;
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // Waits up to waitMs while another run holds the file; refused with the
    // reason when it held it all that time. A missing file is a project about to
    // be created: its folder is held instead (where the system allows it), so that
    // runs creating one file take turns too. A path that is no regular file is not
    // locked: reading it says what is wrong.
    Result<> Acquire(const std::string& path, int waitMs);

private:
    intptr_t handle_ = -1;
};

// How long a run waits for another one's lock.
constexpr int ProjectLockWaitMs = 5000;

// The refusal when the wait ran out.
Message ProjectLockTimeoutText(const std::string& path, int waitMs);
