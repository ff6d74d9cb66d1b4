#include "PortLock.h"

#include <sys/file.h>

#include <cerrno>
#include <filesystem>

std::string RealPortPath(const std::string& name)
{
    // As Qt SerialPort reads a port name: a bare name lies in /dev.
    const bool path = name.starts_with('/') || name.starts_with("./") || name.starts_with("../");
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(path ? name : "/dev/" + name, ec);
    return ec ? name : real.string();
}

bool LockOpenedPort(intptr_t handle)
{
    // A lock of the open file, not of a name: it holds for every name of the node,
    // and root cannot pass it by as it passes the terminal's exclusive mode.
    int result;
    do
        result = ::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 || errno != EWOULDBLOCK;
}
