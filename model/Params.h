#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "Message.h"
#include "Project.h"

// The communication tab's values, as CommitParams reads them and ShowParams
// fills them. Texts are GBK bytes.
struct ParamsEntry {
    int BaudIndex = 0;
    int DataBitsIndex = 1;
    int ParityIndex = 0;
    int StopIndex = 0;
    std::string PLCAddrText;
    std::string PLCVarText;
    std::string PLCBVarText;
    std::string CloudAddrText;
    std::string CloudPortText;
    std::string DeviceIDText;
    std::string DeviceKeyText;
    double UploadValue = 6;
};

// The upload time spin box holds whole numbers in this range only, so a stored
// value outside it is shown, and committed again, as the nearest end.
constexpr int UploadTimeMin = 6;
constexpr int UploadTimeMax = 3000;
inline int LimitUploadTime(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, UploadTimeMin, UploadTimeMax));
}

// Items of the four PLC serial selectors, by index.
extern const char* const BaudItems[5];
extern const char* const DataBitsItems[2];
extern const char* const ParityItems[3];
extern const char* const StopItems[2];

uint16_t PackUartCode(int baudIndex, int dataBitsIndex, int parityIndex, int stopIndex);

// The selector indices packed in a UartCode, reversed from PackUartCode;
// BaudIndex is -1 for a baud code that no item gives.
struct UartSettings {
    int BaudIndex;
    int DataBitsIndex;
    int ParityIndex;
    int StopIndex;
    // Every index names an item of its selector.
    bool Valid() const;
};
UartSettings UnpackUartCode(uint16_t code);

// Parity letter of the port parameter text: "N", "O", "E", or empty for code 3.
const char* ParityLetter(uint16_t uartCode);

bool AddrInWindow(int64_t addr, unsigned dataType, int64_t regStart, int64_t coilStart);

struct CommitResult {
    int Code = 0;       // 0 every variable in its window, 1 refused
    int BadIndex = -1;  // the first record outside its window
};

// Stores the entry into the device parameters, then checks every variable against
// its window. Raises ConvertError for a number box that is not a whole number,
// keeping what it stored before.
CommitResult CommitParams(Project& project, const ParamsEntry& entry);

// Steps of CommitParams that store the entry, without the address check.
void StoreParamsEntry(DeviceParams& params, const ParamsEntry& entry);

// Text and caption of the refusal's error box, for people (UTF-8).
Message AddrErrorText(const VarRecord& record);
Message AddrErrorCaption();

// The values the communication tab shows for the device parameters (selector
// indices left at their defaults).
ParamsEntry ShowParams(const Project& project);
ParamsEntry ShowParams(const DeviceParams& params);
