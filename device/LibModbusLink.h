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

    // On failure, closed.
    Result<> Open(const PortParams& params, int timeoutMs);
    void Close();

    ModbusResult ReadCoils(int station, uint16_t addr, int count, std::vector<uint8_t>& out) override;
    ModbusResult ReadRegisters(int station, uint16_t addr, int count, std::vector<uint16_t>& out) override;
    // Discards what the line brings until it has been quiet for one and a half
    // response times: a repeat goes out one response time after the first try,
    // so its late answer comes about that long after the first one's.
    void WaitOutLateAnswers() override;
    bool LineQuiet() override;

private:
    ModbusResult Outcome(int got, int wanted);
    // Nothing that arrived before a request is read as its answer; true when a
    // frame may have been there. A line that repeats its frames makes every later
    // request wait for a full response time of quiet.
    bool ClearLine();

    modbus_t* ctx_ = nullptr;
    int timeoutMs_ = 500;
    int frameGapMs_ = 1;  // a Modbus RTU frame ends after 3.5 quiet characters
    bool careful_ = false;
};

// Per system: the device name libmodbus opens for a port name, and the claim of
// the opened port against every other opener.
std::string ModbusDeviceName(const std::string& port);
bool ClaimModbusPort(modbus_t* ctx);
// Discards what arrives until the line has been quiet for quietMs; how many
// bytes came.
int DrainModbusPort(modbus_t* ctx, int quietMs);
