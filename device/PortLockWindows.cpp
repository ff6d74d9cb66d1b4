#include "PortLock.h"

#include "PortNames.h"

// A COM port has one name and the system opens it for one handle only.

// COM10, com10 and \\.\COM10 are one port.
std::string RealPortPath(const std::string& name)
{
    return WindowsPortName(name);
}

bool LockOpenedPort(intptr_t)
{
    return true;
}
