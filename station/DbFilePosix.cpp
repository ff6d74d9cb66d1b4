#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DbFile.h"

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

HeldFileLock::~HeldFileLock()
{
    if (handle_ < 0)
        return;
    // Removed while still held: an opener that comes after finds no file or its own.
    unlink(path_.c_str());
    close(static_cast<int>(handle_));
}

// flock, not fcntl: two connections of one process must refuse each other too.
HeldFileLock::Outcome HeldFileLock::Take(const std::string& path)
{
    // The file may be removed by its holder between the open and the lock: the
    // lock counts only on the file that still has the name.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return Outcome::Failed;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return Outcome::Busy;
        }
        struct stat held {}, named {};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino) {
            // For a person looking: who holds it.
            const std::string pid = std::to_string(getpid()) + "\n";
            if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
                // Only a note: the lock is what counts.
            }
            path_ = path;
            handle_ = fd;
            return Outcome::Held;
        }
        close(fd);
    }
    return Outcome::Failed;
}
