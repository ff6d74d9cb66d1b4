#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FixedText.h"

// A 50-byte text of the device parameters: at most 49 bytes and a NUL.
using ParamText = std::array<uint8_t, 50>;

inline std::string ParamTextValue(const ParamText& field)
{
    return ReadFixedText(field.data(), field.size());
}

inline void SetParamText(ParamText& field, std::string_view text)
{
    StoreFixedText(field.data(), field.size(), text);
}

// The PLC-side and cloud-side parameters of a project, as the file holds them.
// A fresh project holds what the communication tab's controls commit untouched
// (9600, 8, NONE, 1; station 1, both window starts 0, upload time 6), so that it
// saves the same bytes whether or not the tab was ever shown. Station 0 would be
// MODBUS's broadcast address, which no PLC answers.
struct DeviceParams {
    uint16_t UartCode = 0x0810;
    int16_t PLCAddr = 1;
    uint16_t PLCVar = 0;  // window starts: 16 bits, read unsigned
    uint16_t PLCBVar = 0;
    int16_t UploadTime = 6;
    ParamText CloudAddr{};
    ParamText CloudPort{};
    ParamText DeviceID{};
    ParamText DeviceKey{};

    bool operator==(const DeviceParams&) const = default;
};
