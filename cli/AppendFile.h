#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Result.h"

// A file a run appends to, the communication log or the report: opened and
// judged before anything goes to a device, and kept open until the run ends.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens path for appending, creating it when missing. Refused, with the
    // reason: anything that is no regular file (a FIFO would hold the run
    // up, a device swallows or refuses the bytes), a file whose permissions let no
    // one write it (also for root: it is meant to stay as it is), and one this
    // process may not write.
    Result<> Open(const std::string& path);
    bool IsOpen() const { return handle_ != -1; }

    // Writes the bytes at the file's end; refused with the system's reason.
    Result<> Append(std::string_view bytes);

    // An exclusive lock on the file itself, for one writer at a time among
    // several runs; waits up to waitMs. Nothing is left behind to go stale.
    bool Lock(int waitMs);
    void Unlock();

    // The file's size now, -1 when it cannot be told.
    int64_t Size() const;

private:
    intptr_t handle_ = -1;
};
