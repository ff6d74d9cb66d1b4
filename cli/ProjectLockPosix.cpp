#include "ProjectLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

enum class Locked { Yes, Unsupported, TimedOut };

// An exclusive flock on fd, tried until the deadline.
Locked LockBefore(int fd, Clock::time_point deadline)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Locked::Yes;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Locked::Unsupported;
        if (Clock::now() >= deadline)
            return Locked::TimedOut;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string FolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

} // namespace

ProjectLock::~ProjectLock()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

Result<> ProjectLock::Acquire(const std::string& path, int waitMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    const auto timedOut = [&]() -> Result<> { return Fail(ProjectLockTimeoutText(path, waitMs)); };
    bool holdsFolder = false;
    for (;;) {
        // O_NONBLOCK: a FIFO must not hold the open up.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT || holdsFolder)
                return {};  // reading it says what is wrong; or a new project, its folder held
            // A new project: its folder is held while the project is created, so
            // that runs creating the same file take turns; then it is looked for again.
            const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder < 0)
                return {};
            const Locked locked = LockBefore(folder, deadline);
            if (locked != Locked::Yes) {
                ::close(folder);
                return locked == Locked::TimedOut ? timedOut() : Result<>();
            }
            handle_ = folder;
            holdsFolder = true;
            continue;
        }
        struct stat held{};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return {};
        }
        const Locked locked = LockBefore(fd, deadline);
        if (locked != Locked::Yes) {
            ::close(fd);
            // A file system without locks: go on as the window's Save does.
            return locked == Locked::TimedOut ? timedOut() : Result<>();
        }
        // A save renames a new file over the path: the lock counts only on the
        // file the path names now.
        struct stat now{};
        if (::stat(path.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino) {
            ::close(fd);
            continue;
        }
        // The file's own lock from here on; a folder held for its creation is let go.
        if (handle_ >= 0)
            ::close(static_cast<int>(handle_));
        handle_ = fd;
        return {};
    }
}
