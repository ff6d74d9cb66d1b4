#include <modbus.h>

#include "LibModbusLink.h"
#include "PortLock.h"

std::string ModbusDeviceName(const std::string& port)
{
    const std::string real = RealPortPath(port);
    return real.find('/') == std::string::npos ? "/dev/" + real : real;
}

bool ClaimModbusPort(modbus_t* ctx)
{
    return LockOpenedPort(modbus_get_socket(ctx));
}
