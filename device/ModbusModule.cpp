// The Modbus module itself: the RTU master of LibModbusLink.cpp, built here under
// the name RtuModbusLink, behind the interface the programs call.
#include "LibModbusLink.h"
#include "ModbusModule.h"

namespace {

class Library : public ModbusLibrary {
public:
    std::unique_ptr<ModbusLink> Open(const PortParams& params, int timeoutMs, Message& error) override
    {
        auto link = std::make_unique<LibModbusLink>();  // RtuModbusLink here
        if (!link->Open(params, timeoutMs, error))
            return nullptr;
        return link;
    }
};

} // namespace

extern "C" {

// Exported under C names, so that the loader finds them whatever the compiler.
int dtu_modbus_version()
{
    return ModbusModuleVersion;
}

ModbusLibrary* dtu_modbus_library()
{
    static Library library;
    return &library;
}

}
