/*
 * Opens a pseudo-terminal pair in raw mode, prints the path of its slave end and links to it on
 * request. A failed Open leaves open what it had reached; Close, which the destructor runs as
 * well, releases it.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool PseudoTerminal::Open(const char* program, const std::string& link)
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        std::fprintf(stderr, "%s: pseudo-terminal: %s\n", program, std::strerror(errno));
        return false;
    }
    const char* name = ptsname(master_);
    if (!name) {
        std::fprintf(stderr, "%s: ptsname: %s\n", program, std::strerror(errno));
        return false;
    }
    // Copied because ptsname returns static storage that a later call may overwrite.
    const std::string path = name;
    slave_ = open(path.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    if (slave_ < 0 || tcgetattr(slave_, &t) != 0) {
        std::fprintf(stderr, "%s: terminal: %s\n", program, std::strerror(errno));
        return false;
    }
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    if (!link.empty()) {
        // lstat looks at the link itself, not its target. A regular file at that path is kept, and
        // symlink then fails with EEXIST.
        struct stat st {};
        if (lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            unlink(link.c_str());
        if (symlink(path.c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "%s: cannot link %s: %s\n", program, link.c_str(), std::strerror(errno));
            return false;
        }
        // Recorded only now, so Close leaves the path alone when symlink failed.
        link_ = link;
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
    return true;
}

void PseudoTerminal::Close()
{
    if (!link_.empty())
        unlink(link_.c_str());
    link_.clear();
    for (int* fd : {&master_, &slave_})
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
}
