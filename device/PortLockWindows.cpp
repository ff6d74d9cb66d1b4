#include "PortLock.h"

// A COM port has one name and the system opens it for one handle only.

std::string RealPortPath(const std::string& name)
{
    return name;
}

bool LockOpenedPort(intptr_t)
{
    return true;
}
