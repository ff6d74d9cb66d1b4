#pragma once
#include <string>

#include "ModbusLink.h"
#include "PortParams.h"

typedef struct _modbus modbus_t;

// The Modbus link on libmodbus's RTU master, on a serial port it opens itself
// (and locks, as the window's transport does).
class LibModbusLink : public ModbusLink {
public:
    LibModbusLink() = default;
    ~LibModbusLink() override;
    LibModbusLink(const LibModbusLink&) = delete;
    LibModbusLink& operator=(const LibModbusLink&) = delete;

    // False with the reason (UTF-8, for the user), closed.
    bool Open(const PortParams& params, int timeoutMs, std::string& error);
    void Close();

    ModbusResult ReadCoils(int station, uint16_t addr, int count, std::vector<uint8_t>& out) override;
    ModbusResult ReadRegisters(int station, uint16_t addr, int count, std::vector<uint16_t>& out) override;

private:
    ModbusResult Outcome(int got, int wanted);

    modbus_t* ctx_ = nullptr;
};

// Per system: the device name libmodbus opens for a port name, and the claim of
// the opened port against every other opener.
std::string ModbusDeviceName(const std::string& port);
bool ClaimModbusPort(modbus_t* ctx);
