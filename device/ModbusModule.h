#pragma once
#include <memory>
#include <string>

#include "Message.h"
#include "ModbusLink.h"
#include "PortParams.h"

// libmodbus lives in a module of its own, loaded when the first Modbus link is
// opened: a program that never reads a PLC never loads it. LibModbusLink hands
// every call to the module's link.
class ModbusLibrary {
public:
    // The RTU master on the port, opened (and locked); null with the reason.
    virtual std::unique_ptr<ModbusLink> Open(const PortParams& params, int timeoutMs, Message& error) = 0;

protected:
    ~ModbusLibrary() = default;
};

// The module's interface; a module built against another one is refused.
constexpr int ModbusModuleVersion = 1;
