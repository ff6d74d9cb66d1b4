// LibModbusLink in the programs: the link is the Modbus module's, loaded at the
// first one opened (ModbusModule.h).
#include "LibModbusLink.h"
#include "LoadModule.h"
#include "ModbusModule.h"

namespace {

// Loads the module on the first call and keeps the outcome, a failure included: after a null,
// later calls return null without trying again.
ModbusLibrary* Library()
{
    static ModbusLibrary* const library = []() -> ModbusLibrary* {
        using Entry = ModbusLibrary* (*)();
        const ModuleEntry entry = LoadModule(DTU_MODBUS_MODULE_NAME, DTU_MODBUS_MODULE_BUILT, {},
                                             "dtu_modbus_version", ModbusModuleVersion, "dtu_modbus_library");
        if (!entry)
            return nullptr;
        // The loader returns an untyped entry, so the cast must match the signature of
        // dtu_modbus_library. The object is a static inside the module and is not to be deleted
        // here.
        ModbusLibrary* loaded = reinterpret_cast<Entry>(entry)();
        loaded->UseTranslation(CoreText);
        return loaded;
    }();
    return library;
}

} // namespace

LibModbusLink::~LibModbusLink() = default;

bool LibModbusLink::Open(const PortParams& params, int timeoutMs, std::string& error)
{
    // Releases the old link and its hold on the port first; otherwise opening the same port again
    // could be refused as in use.
    Close();
    ModbusLibrary* library = Library();
    if (!library) {
        error = PortOpenFailureText(params.Name, CoreText("找不到 Modbus 模块"));
        return false;
    }
    opened_ = library->Open(params, timeoutMs, error);
    return opened_ != nullptr;
}

void LibModbusLink::Close()
{
    // Destroying the module's link closes its port and frees its context.
    opened_.reset();
}

ModbusResult LibModbusLink::ReadCoils(int station, uint16_t addr, int count, std::vector<uint8_t>& out)
{
    if (!opened_)
        return {ModbusResult::Failed, 0, CoreText("端口没有打开")};
    return opened_->ReadCoils(station, addr, count, out);
}

void LibModbusLink::WaitOutLateAnswers()
{
    if (opened_)
        opened_->WaitOutLateAnswers();
}

bool LibModbusLink::LineQuiet()
{
    // With no port open there is nothing to hear, which counts as quiet.
    return !opened_ || opened_->LineQuiet();
}

ModbusResult LibModbusLink::ReadRegisters(int station, uint16_t addr, int count, std::vector<uint16_t>& out)
{
    if (!opened_)
        return {ModbusResult::Failed, 0, CoreText("端口没有打开")};
    return opened_->ReadRegisters(station, addr, count, out);
}
