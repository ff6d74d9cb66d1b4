/*
 * Runs a libmodbus RTU context from opening the port to freeing it, and turns the return value and
 * errno of a read into a ModbusResult. A successful Open must come before the reads, which use
 * ctx_ unchecked. A read sizes its output, sets the station, drains the line, sends one request
 * and reports drained bytes in StrayBefore. Repeating a request is left to the caller.
 */
#include "LibModbusLink.h"

#include <modbus.h>

#include <algorithm>
#include <cerrno>

#include "Message.h"

LibModbusLink::~LibModbusLink()
{
    Close();
}

Result<> LibModbusLink::Open(const PortParams& params, int timeoutMs)
{
    Close();
    const char parity = params.Parity.empty() ? 'N' : params.Parity[0];
    const std::string device = ModbusDeviceName(params.Name);
    ctx_ = modbus_new_rtu(device.c_str(), params.Baud, parity, params.DataBits, params.StopBits);
    if (!ctx_)
        return Fail(PortOpenFailureText(params.Name, PortParamsErrorText(modbus_strerror(errno))));
    if (modbus_connect(ctx_) != 0) {
        // The errno text is taken before Close, whose own calls may overwrite errno. Close is
        // needed even though the connect failed, to free the context.
        const Message reason = errno == ENOENT ? PortMissingText() : Verbatim(modbus_strerror(errno));
        Close();
        return Fail(PortOpenFailureText(params.Name, reason));
    }
    if (!ClaimModbusPort(ctx_)) {
        Close();
        return Fail(PortOpenFailureText(params.Name, PortInUseText()));
    }
    const auto ms = static_cast<uint32_t>(timeoutMs);
    // libmodbus takes seconds and microseconds apart: 1500 ms becomes 1 s and 500000 µs.
    modbus_set_response_timeout(ctx_, ms / 1000, (ms % 1000) * 1000);
    timeoutMs_ = timeoutMs;
    // 3.5 characters of 11 bits, in whole milliseconds rounded up.
    frameGapMs_ = std::max(1, (35 * 11 * 1000 / 10 + params.Baud - 1) / std::max(params.Baud, 1));
    return {};
}

bool LibModbusLink::ClearLine()
{
    // Fewer bytes than the shortest frame (an exception's five) are no copy of an
    // answer: stray bytes after a frame are discarded and no more.
    constexpr int ShortestFrame = 5;
    // The short wait at 9600 baud is 38500 / 9600 rounded up, 5 ms. Once careful_ is set, a whole
    // response time must pass in silence instead.
    const bool stray = DrainModbusPort(ctx_, careful_ ? timeoutMs_ : frameGapMs_) >= ShortestFrame;
    careful_ = careful_ || stray;
    return stray;
}

bool LibModbusLink::LineQuiet()
{
    return !ctx_ || !ClearLine();
}

void LibModbusLink::WaitOutLateAnswers()
{
    if (ctx_)
        DrainModbusPort(ctx_, timeoutMs_ + timeoutMs_ / 2);
}

void LibModbusLink::Close()
{
    if (!ctx_)
        return;
    modbus_close(ctx_);
    modbus_free(ctx_);
    ctx_ = nullptr;
}

ModbusResult LibModbusLink::Outcome(int got, int wanted)
{
    if (got == wanted)
        return ModbusResult::Fine();
    // Saved first, since building a text below may change errno.
    const int e = errno;
    if (got >= 0)
        return {ModbusResult::Failed, 0, CoreText("应答长度不对")};
    switch (e) {
    case ETIMEDOUT: return {ModbusResult::NoAnswer, 0, {}};
    case EMBBADCRC: return {ModbusResult::BadCrc, 0, {}};
    case EMBBADSLAVE: return {ModbusResult::WrongSlave, 0, {}};
    case EMBBADDATA:
    case EMBMDATA: return {ModbusResult::BadFrame, 0, {}};
    case EMBBADEXC: return {ModbusResult::BadException, 0, {}};
    default: break;
    }
    // Code 0 is no exception Modbus knows, but libmodbus reports it as one.
    if (e >= MODBUS_ENOBASE && e < MODBUS_ENOBASE + MODBUS_EXCEPTION_MAX)
        return {ModbusResult::Exception, e - MODBUS_ENOBASE, {}};
    return {ModbusResult::Failed, 0, Verbatim(modbus_strerror(e))};
}

ModbusResult LibModbusLink::ReadCoils(int station, uint16_t addr, int count, std::vector<uint8_t>& out)
{
    out.assign(static_cast<size_t>(count), 0);
    modbus_set_slave(ctx_, station);
    const bool stray = ClearLine();
    // Outcome reads errno, so no other call may come between the request and it; the line is
    // drained before the request for that reason too.
    ModbusResult result = Outcome(modbus_read_bits(ctx_, addr, count, out.data()), count);
    result.StrayBefore = stray;
    return result;
}

ModbusResult LibModbusLink::ReadRegisters(int station, uint16_t addr, int count, std::vector<uint16_t>& out)
{
    out.assign(static_cast<size_t>(count), 0);
    modbus_set_slave(ctx_, station);
    const bool stray = ClearLine();
    ModbusResult result = Outcome(modbus_read_registers(ctx_, addr, count, out.data()), count);
    result.StrayBefore = stray;
    return result;
}
