#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The database file and the slots' locks beside it, per system.

// Which file a path names: the same name may come to name another file when the
// first is deleted or replaced.
struct FileIdentity {
    uint64_t Volume = 0, Node = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Nothing when no file is there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// A lock held on a file, created if missing, for as long as the object lives;
// the system lets go of it when the holder ends, however. What the file holds
// does not matter: a file left behind is taken over.
class HeldFileLock {
public:
    enum class Outcome { Held, Busy, Failed };

    HeldFileLock() = default;
    ~HeldFileLock();
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    Outcome Take(const std::string& path);

private:
    std::string path_;
    intptr_t handle_ = -1;
};
