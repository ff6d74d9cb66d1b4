#include "ProjectLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

ProjectLock::~ProjectLock()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

bool ProjectLock::Acquire(const std::string& path, int waitMs, std::string& error)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // O_NONBLOCK: a FIFO must not hold the open up.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return true;
        struct stat held{};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A save renames a new file over the path: the lock counts only on the
            // file the path names now.
            struct stat now{};
            if (::stat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
                handle_ = fd;
                return true;
            }
            ::close(fd);
            continue;
        }
        const int err = errno;
        ::close(fd);
        // A file system without locks: go on as the window's Save does.
        if (err != EWOULDBLOCK && err != EINTR)
            return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            error = ProjectLockTimeoutText(path, waitMs);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
