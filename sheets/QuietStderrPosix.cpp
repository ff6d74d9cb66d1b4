/*
 * Points descriptor 2 at /dev/null while the object lives; saved_ keeps the old target and stays
 * -1 when saving failed, so the destructor then restores nothing.
 */
#include "QuietStderr.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

QuietStderr::QuietStderr()
{
    const int error = errno;
    std::fflush(stderr);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink >= 0) {
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ >= 0)
            ::dup2(sink, STDERR_FILENO);
        ::close(sink);
    }
    errno = error;
}

QuietStderr::~QuietStderr()
{
    const int error = errno;
    if (saved_ >= 0) {
        // Text still buffered must go to the sink.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    errno = error;
}
