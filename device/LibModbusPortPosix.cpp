#include <modbus.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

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

bool DrainModbusPort(modbus_t* ctx, int quietMs)
{
    const int fd = modbus_get_socket(ctx);
    uint8_t bytes[256];
    bool came = false;
    for (;;) {
        pollfd line = {fd, POLLIN, 0};
        const int ready = poll(&line, 1, quietMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || read(fd, bytes, sizeof bytes) <= 0)
            break;
        came = true;
    }
    modbus_flush(ctx);
    return came;
}
