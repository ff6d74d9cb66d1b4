// libmodbus brings winsock2.h, which must come before windows.h.
#include <modbus.h>
#include <windows.h>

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

// libmodbus keeps its port's handle to itself here: the wait is the whole quiet
// time, then whatever came in is discarded, unseen.
int DrainModbusPort(modbus_t* ctx, int quietMs)
{
    Sleep(static_cast<DWORD>(quietMs));
    modbus_flush(ctx);
    return 0;
}
