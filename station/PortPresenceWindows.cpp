#include "PortPresence.h"

#include "SerialTransport.h"

// Windows builds have no Qt SerialPort: the Win32 serial port's own look, which
// also finds a COM name that is not listed (an adapter's, or Wine's link).
bool PortPresent(const std::string& port)
{
    return SerialTransport::Present(port);
}

const char* SlotExample()
{
    return "A=COM3";
}
