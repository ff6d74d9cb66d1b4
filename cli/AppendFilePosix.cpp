/*
 * Keeps one descriptor, opened in append mode, from Open until the destructor closes it. Append,
 * Lock, Unlock and Size work on that descriptor and not on the path, so they need a successful
 * Open first. The lock is advisory: it holds back runs that also call Lock, not other writers.
 * Failures carry the system's text for errno.
 */
#include "AppendFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Refused whatever the caller's rights: no regular file, or no write bit at all.
Result<> TargetProblem(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return Fail(CoreText("不是普通文件"));
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Fail(CoreText("文件是只读的"));
    return {};
}

Failure SystemError()
{
    return Fail(Verbatim(std::strerror(errno)));
}

} // namespace

AppendFile::~AppendFile()
{
    if (handle_ != -1)
        ::close(static_cast<int>(handle_));
}

Result<> AppendFile::Open(const std::string& path)
{
    struct stat st{};
    // A failed stat is not an error here: a missing file is created by the open below, and other
    // problems are reported by it.
    if (::stat(path.c_str(), &st) == 0)
        if (Result<> target = TargetProblem(st); !target)
            return target;
    // O_NONBLOCK: a FIFO put there meanwhile must not hold the open up.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return SystemError();
    // The path may have changed since the stat, so the file actually opened is judged again.
    if (::fstat(fd, &st) != 0) {
        // Taken before the close, which may overwrite errno.
        const Failure failure = SystemError();
        ::close(fd);
        return failure;
    }
    if (Result<> target = TargetProblem(st); !target) {
        ::close(fd);
        return target;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    handle_ = fd;
    return {};
}

Result<> AppendFile::Append(std::string_view bytes)
{
    const int fd = static_cast<int>(handle_);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return SystemError();
        if (n == 0)
            return Fail(CoreText("没有写入任何字节"));
        // A write may take fewer bytes than asked; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

bool AppendFile::Lock(int waitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0)
            return true;
        // A file system without locks: go on, as the project's lock does.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        // Checked after the attempt, so a waitMs of 0 still tries once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void AppendFile::Unlock()
{
    ::flock(static_cast<int>(handle_), LOCK_UN);
}

int64_t AppendFile::Size() const
{
    struct stat st{};
    return ::fstat(static_cast<int>(handle_), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}
