#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Result.h"

// Paths are UTF-8 on every system.

// Replaces the file at path with bytes, or creates it. The bytes go to a
// temporary beside it, are flushed to disk and renamed over it, so the path
// holds the old bytes or the new ones, never a part. A symbolic link is
// followed and the file it names is replaced; a hard link to the old file keeps
// the old bytes. The new file keeps the old one's mode, owner and group as far
// as the system allows. Refused, with nothing changed: a target that is not a
// regular file, and one whose permissions say it is not to be written.
Result<> ReplaceFileContents(const std::string& path, std::string_view bytes);

// For a writer that opens a path itself: Begin checks the target as above and
// claims a temporary beside it, the writer writes TempPath(), Commit flushes it
// and renames it over the target. Abort, or destruction before Commit, removes it.
class PendingFile {
public:
    PendingFile();
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    Result<> Begin(const std::string& path);
    const std::string& TempPath() const;
    Result<> Commit();
    void Abort();

    // The steps each system takes its own way (PendingSteps.h).
    struct State;

private:
    friend Result<> ReplaceFileContents(const std::string& path, std::string_view bytes);
    std::unique_ptr<State> state_;
};

// The first bytes of a file and its whole size.
struct FileHead {
    std::string Bytes;
    uint64_t Size = 0;
};

// Reads at most limit bytes from the start of a regular file. A FIFO or a
// device is refused before anything can block on it.
Result<FileHead> ReadFileHead(const std::string& path, size_t limit);

// name in folder, with one separator between them whether or not the folder
// was typed with one at its end.
std::string PathInFolder(const std::string& folder, const std::string& name);

// Both paths name one existing file, by whatever names or links.
bool SameFile(const std::string& a, const std::string& b);

// A write beyond the process's file size limit then fails with an error
// instead of ending the program.
void IgnoreFileSizeSignal();
