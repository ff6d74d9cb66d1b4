#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ModbusLink.h"
#include "VarRecord.h"

// Reading the variable table from the PLC as the gateway polls it: coils with
// function 01, registers with function 03, grouped into as few requests as the
// addresses allow.

// How a PLC keeps a 32-bit value in its two registers.
enum class WordOrder { HighFirst, LowFirst };

constexpr int MaxRegistersPerRead = 125;
constexpr int MaxCoilsPerRead = 2000;

// One request: an area, its first address and how many, and the records it serves.
struct PlcRequest {
    bool Coils = false;
    uint16_t Addr = 0;
    int Count = 0;
    std::vector<size_t> Records;  // indexes into the table
};

// How many registers (or coils) a record's value takes: 2 for the 32-bit types.
int PlcWidth(const VarRecord& record);

// The requests for the records, coils first, then registers, each area by address:
// a request covers a contiguous (or overlapping) run of addresses, within the
// per-request limits. No address between two variables is read that no variable
// holds, so a gap the PLC does not have never fails its neighbours.
std::vector<PlcRequest> GroupPlcRequests(const std::vector<VarRecord>& records);

struct PlcValue {
    bool Ok = false;
    bool Read = false;    // the PLC gave the raw value (Ok may still be false: a bad scaling)
    int64_t Raw = 0;      // the register or coil value, signed types as two's complement
    std::string Value;    // after 小数位数 and the linear scaling
    Message Status;       // "正常" or what went wrong
};

// The value text of a raw value: raw / 10^Decimal for registers, and with
// 启用线性换算 the scaling from 输入最小值…输入最大值 to 输出最小值…输出最大值,
// rounded to a whole number for 整数. Coils show their bit.
PlcValue PlcValueOf(const VarRecord& record, int64_t raw);

// The raw value of a record from the words its request returned, at offset.
int64_t DecodeRegisters(const VarRecord& record, const uint16_t* words, WordOrder order);

// "02 非法数据地址" and the like.
Message ExceptionText(int code);
Message ResultText(const ModbusResult& result);

struct PlcReadOptions {
    int Station = 1;
    WordOrder Order = WordOrder::HighFirst;
    // Asked before each request; true ends the reading there.
    std::function<bool()> StopRequested;
    // After each request, the records it served with their values.
    std::function<void(const std::vector<size_t>& records, const std::vector<PlcValue>& values)> OnValues;
};

struct PlcReadOutcome {
    std::vector<PlcValue> Values;  // one per record; those not reached say so
    int Requests = 0;              // sent, retries included
    int Failed = 0;
    bool Stopped = false;
};

// Reads every record. A request that gets no answer or a bad checksum is sent
// once more; one that a Modbus exception refuses is split into one request per
// variable, so an exception names the variables it concerns.
PlcReadOutcome ReadPlcTable(ModbusLink& link, const std::vector<VarRecord>& records, const PlcReadOptions& options);

