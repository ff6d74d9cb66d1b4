// The system's serial transport, Qt SerialPort's or the Win32 one, on what needs
// no device: the list of ports.
#include <gtest/gtest.h>

#include <vector>

#include "PortParams.h"
#include "SerialTransport.h"

namespace {

TEST(SerialEnumerate, ListsPortsInSelectorOrder)
{
    SerialTransport port;
    std::vector<PortItem> ports = port.EnumeratePorts();
    const std::vector<PortItem> listed = ports;
    SortPortItems(ports);
    EXPECT_EQ(ports, listed);
    for (const PortItem& p : listed)
        EXPECT_FALSE(p.Name.empty());
}

} // namespace
