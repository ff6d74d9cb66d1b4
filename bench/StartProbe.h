#pragma once
// For the programs the start-up benchmark launches: lines to the benchmark on the
// descriptor it handed down (DTU_PROBE_FD), each with its time and the memory figures then.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "FirstFrame.h"  // when a window's first frame is on the screen
#include "ProbeMemory.h"

// One line: what, when (the monotonic clock in nanoseconds, taken first, so that
// gathering the figures is not timed), the memory figures, extra.
inline void ReportToBench(const std::string& what, long extra = 0)
{
    const char* fd = std::getenv("DTU_PROBE_FD");
    if (!fd)
        return;
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    const ProbeMemory m = MemoryNow();
    const std::string line = what + " " + std::to_string(now) + " " + std::to_string(m.Peak) + " "
                             + std::to_string(m.Anon) + " " + std::to_string(m.File) + " " + std::to_string(m.Fonts)
                             + " " + std::to_string(extra) + "\n";
    [[maybe_unused]] ssize_t n = ::write(std::atoi(fd), line.data(), line.size());
}
