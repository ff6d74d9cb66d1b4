#include "AppendFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "TrText.h"
namespace {

// Refused whatever the caller's rights: no regular file, or no write bit at all.
std::string TargetProblem(const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return TrText(CoreText("不是普通文件"));
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return TrText(CoreText("文件是只读的"));
    return {};
}

} // namespace

AppendFile::~AppendFile()
{
    if (handle_ != -1)
        ::close(static_cast<int>(handle_));
}

bool AppendFile::Open(const std::string& path, std::string& error)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) {
        if (std::string problem = TargetProblem(st); !problem.empty()) {
            error = problem;
            return false;
        }
    }
    // O_NONBLOCK: a FIFO put there meanwhile must not hold the open up.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (std::string problem = TargetProblem(st); !problem.empty()) {
        error = problem;
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    handle_ = fd;
    return true;
}

bool AppendFile::Append(std::string_view bytes, std::string& error)
{
    const int fd = static_cast<int>(handle_);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? std::string(std::strerror(errno)) : TrText(CoreText("没有写入任何字节"));
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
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
