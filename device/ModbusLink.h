#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Message.h"

// What one Modbus read request came back with.
struct ModbusResult {
    enum Kind { Ok, Exception, NoAnswer, BadCrc, Failed };
    Kind What = Ok;
    int Code = 0;        // the exception code for Exception
    Message Detail;      // the library's reason for Failed

    static ModbusResult Fine() { return {}; }
};

// The Modbus master's link to the PLC: the two reads the gateway makes, one
// request each. The real one is libmodbus's RTU master; tests fake it.
class ModbusLink {
public:
    virtual ~ModbusLink() = default;
    // Function 01: count coils from addr, one 0/1 byte each into out.
    virtual ModbusResult ReadCoils(int station, uint16_t addr, int count, std::vector<uint8_t>& out) = 0;
    // Function 03: count holding registers from addr into out.
    virtual ModbusResult ReadRegisters(int station, uint16_t addr, int count, std::vector<uint16_t>& out) = 0;
};
