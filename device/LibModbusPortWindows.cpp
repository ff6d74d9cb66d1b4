#include "LibModbusLink.h"

// COM10 and above open only under the device namespace's name.
std::string ModbusDeviceName(const std::string& port)
{
    return port.rfind("\\\\.\\", 0) == 0 ? port : "\\\\.\\" + port;
}

// libmodbus opens the port without sharing: a second opener is refused already.
bool ClaimModbusPort(modbus_t*)
{
    return true;
}
