#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What one Modbus read request came back with.
struct ModbusResult {
    // WrongSlave: the answer names another station; BadFrame: it is not a
    // well-formed answer to the request; BadException: an exception code the
    // library cannot name.
    enum Kind { Ok, Exception, NoAnswer, BadCrc, WrongSlave, BadFrame, BadException, Failed };
    Kind What = Ok;
    int Code = 0;        // the exception code for Exception
    std::string Detail;  // the library's reason for Failed (UTF-8)
    bool StrayBefore = false;  // bytes nobody asked for were on the line before the request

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
    // After a request that needed its repeat: a late answer to it may still be on
    // its way, and must not be read as the next request's.
    virtual void WaitOutLateAnswers() {}
    // After the last request: false when bytes nobody asked for came; from then on
    // every request waits for a quiet line.
    virtual bool LineQuiet() { return true; }
};
