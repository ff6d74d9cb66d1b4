/*
 * Supplies the POSIX side of the link: the device path to open, the lock on the opened descriptor,
 * and the draining of its input.
 */
#include <modbus.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "LibModbusLink.h"
#include "PortLock.h"

std::string ModbusDeviceName(const std::string& port)
{
    // A link is resolved to its node; a bare name that resolves to nothing, such as ttyUSB0 when
    // unplugged, still becomes /dev/ttyUSB0.
    const std::string real = RealPortPath(port);
    return real.find('/') == std::string::npos ? "/dev/" + real : real;
}

bool ClaimModbusPort(modbus_t* ctx)
{
    return LockOpenedPort(modbus_get_socket(ctx));
}

int DrainModbusPort(modbus_t* ctx, int quietMs)
{
    const int fd = modbus_get_socket(ctx);
    uint8_t bytes[256];
    int came = 0;
    for (;;) {
        pollfd line = {fd, POLLIN, 0};
        // Each arrival restarts the full quiet time. A timeout makes n 0 below and ends the loop.
        const int ready = poll(&line, 1, quietMs);
        if (ready < 0 && errno == EINTR)
            continue;
        const ssize_t n = ready > 0 ? read(fd, bytes, sizeof bytes) : 0;
        if (n <= 0)
            break;
        came += static_cast<int>(n);
    }
    modbus_flush(ctx);
    return came;
}
