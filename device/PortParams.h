#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Transport.h"

// The port parameter text "name,baud,parity,databits,stopbits" and its reading.
struct PortParams {
    std::string Name;
    int Baud = 9600;
    std::string Parity = "N";  // "N", "O", "E", or empty
    int DataBits = 8;
    int StopBits = 1;
};

std::string PortParamsText(const std::string& name, const std::string& baud, const std::string& parity,
                           const std::string& dataBits, const std::string& stopBits);

// The parameters, or the refusal a port's opener shows for them.
Result<PortParams> ParsePortParams(const std::string& text);

// The last four fields of the text from a project's serial settings (UartCode),
// which CheckCommandTexts has found valid: what a download opens its port with
// unless told otherwise.
std::string UartPortParams(uint16_t uartCode);

// What a port that would not open says, for every opener of ports:
// "串行口:“NAME”- 不能打开串行口(REASON)", and the reasons the openers share.
Message PortOpenFailureText(const std::string& name, const MessageArg& reason);
Message PortInUseText();
Message PortMissingText();
Message PortParamsErrorText(const std::string& detail);

// Selector order: "COM" and a positive number first (any case, "\\.\" or not, by
// number; PortNames.h), the rest
// by a locale-aware, case-sensitive comparison of their names.
void SortPortItems(std::vector<PortItem>& ports);
