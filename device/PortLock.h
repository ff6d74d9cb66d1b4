#pragma once
#include <cstdint>
#include <string>

// One device under two names (a symbolic link such as /dev/serial/by-id/..., and
// the node it names) must still be opened once only.

// The path of the device node that a port name opens, links resolved; the name
// as given when it names nothing.
std::string RealPortPath(const std::string& name);

// Claims the opened port's device for this opening alone; false when another
// opening, in this process or another, holds it.
bool LockOpenedPort(intptr_t handle);
