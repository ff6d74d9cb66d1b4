#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Message.h"

// Paths are UTF-8 on every system.
struct FileResult {
    bool Ok = true;
    Message Reason;
};

// Replaces the file at path with bytes, or creates it. The bytes go to a
// temporary beside it, are flushed to disk and renamed over it, so the path
// holds the old bytes or the new ones, never a part. A symbolic link is
// followed and the file it names is replaced; a hard link to the old file keeps
// the old bytes. The new file keeps the old one's mode, owner and group as far
// as the system allows. Refused, with nothing changed: a target that is not a
// regular file, and one whose permissions say it is not to be written.
FileResult ReplaceFileContents(const std::string& path, std::string_view bytes);

// For a writer that opens a path itself: Begin checks the target as above and
// claims a temporary beside it, the writer writes TempPath(), Commit flushes it
// and renames it over the target. Abort, or destruction before Commit, removes it.
class PendingFile {
public:
    PendingFile();
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    FileResult Begin(const std::string& path);
    const std::string& TempPath() const;
    FileResult Commit();
    void Abort();

    // The steps each system takes its own way (PendingSteps.h).
    struct State;

private:
    friend FileResult ReplaceFileContents(const std::string& path, std::string_view bytes);
    std::unique_ptr<State> state_;
};

// Reads at most limit bytes from the start of a regular file and gives its whole
// size. A FIFO or a device is refused before anything can block on it.
FileResult ReadFileHead(const std::string& path, size_t limit, std::string& bytes, uint64_t& size);

// Both paths name one existing file, by whatever names or links.
bool SameFile(const std::string& a, const std::string& b);

// A write beyond the process's file size limit then fails with an error
// instead of ending the program.
void IgnoreFileSizeSignal();
