/*
 * Points descriptor 2 at NUL while the object lives; saved_ keeps the old target, or -1 when
 * nothing was redirected and the destructor has nothing to restore.
 */
#include "QuietStderr.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <io.h>

QuietStderr::QuietStderr()
{
    const int error = errno;
    std::fflush(stderr);
    const int sink = ::_open("NUL", _O_WRONLY);
    if (sink >= 0) {
        saved_ = ::_dup(2);
        if (saved_ >= 0)
            ::_dup2(sink, 2);
        ::_close(sink);
    }
    errno = error;
}

QuietStderr::~QuietStderr()
{
    const int error = errno;
    if (saved_ >= 0) {
        std::fflush(stderr);
        ::_dup2(saved_, 2);
        ::_close(saved_);
    }
    errno = error;
}
