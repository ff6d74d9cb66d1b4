/*
 * Converts the communication tab's values to stored device parameters and back, and tests variable
 * addresses against the 128-address windows those parameters set. CommitParams stores the entry
 * first and checks the project's records afterwards, so a refused commit has still changed the
 * parameters. PackUartCode and UnpackUartCode share one bit layout and must change together, along
 * with ParityLetter, which reads the parity bits directly.
 */
#include "Params.h"

#include <cmath>

#include "Message.h"
#include "GbkText.h"
#include "StrictInt.h"

const char* const BaudItems[5] = {"9600", "19200", "38400", "57600", "115200"};
const char* const DataBitsItems[2] = {"7", "8"};
const char* const ParityItems[3] = {"NONE", "ODD", "EVEN"};
const char* const StopItems[2] = {"1", "2"};

namespace {

// Runs parallel to BaudItems. Code 0 is absent, so the 0 that PackUartCode stores for a bad index
// unpacks to BaudIndex -1.
constexpr int BaudCodes[5] = {2, 4, 5, 7, 9};

// Wraps rather than clamps: 70000 becomes 4464, and 65535 becomes -1 until a caller casts it back
// to uint16_t.
int16_t Low16(int64_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

} // namespace

uint16_t PackUartCode(int baudIndex, int dataBitsIndex, int parityIndex, int stopIndex)
{
    const int baudCode = (baudIndex >= 0 && baudIndex < 5) ? BaudCodes[baudIndex] : 0;
    // The default indices 0, 1, 0, 0 give 2 << 10 | 1 << 4 = 2064. The last three indices must
    // already be in range, or their bits run into the neighbouring fields.
    return static_cast<uint16_t>((baudCode << 10) | (dataBitsIndex << 4) | (parityIndex << 2) | stopIndex);
}

bool UartSettings::Valid() const
{
    return BaudIndex >= 0 && BaudIndex < 5 && DataBitsIndex >= 0 && DataBitsIndex < 2 && ParityIndex >= 0
        && ParityIndex < 3 && StopIndex >= 0 && StopIndex < 2;
}

UartSettings UnpackUartCode(uint16_t code)
{
    // The data bits field is read six bits wide, right up to the baud code, so stray bits there
    // give an index that Valid refuses.
    UartSettings s{-1, (code >> 4) & 0x3F, (code >> 2) & 0x03, code & 0x03};
    const int baudCode = (code >> 10) & 0x0F;
    for (int i = 0; i < 5; ++i)
        if (BaudCodes[i] == baudCode)
            s.BaudIndex = i;
    return s;
}

const char* ParityLetter(uint16_t uartCode)
{
    static const char* const letters[4] = {"N", "O", "E", ""};
    return letters[(uartCode >> 2) & 0x03];
}

bool AddrInWindow(int64_t addr, unsigned dataType, int64_t regStart, int64_t coilStart)
{
    // Type 0 is measured from the coil start. Both ends count: a start of 100 takes 100 to 227.
    const int64_t start = dataType != 0 ? regStart : coilStart;
    return start <= addr && addr <= start + 127;
}

void StoreParamsEntry(DeviceParams& p, const ParamsEntry& entry)
{
    p.UartCode = PackUartCode(entry.BaudIndex, entry.DataBitsIndex, entry.ParityIndex, entry.StopIndex);
    p.PLCAddr = Low16(StrToInt(entry.PLCAddrText));
    p.PLCVar = static_cast<uint16_t>(Low16(StrToInt(entry.PLCVarText)));
    p.PLCBVar = static_cast<uint16_t>(Low16(StrToInt(entry.PLCBVarText)));
    SetParamText(p.CloudAddr, entry.CloudAddrText);
    SetParamText(p.CloudPort, entry.CloudPortText);
    SetParamText(p.DeviceID, entry.DeviceIDText);
    SetParamText(p.DeviceKey, entry.DeviceKeyText);
    // Casting a non-finite or too large double to int64_t is undefined, so such values become 0;
    // 9.2e18 lies just under the int64_t limit. A value of 6.9 is stored as 6.
    const double upload = std::isfinite(entry.UploadValue) ? std::trunc(entry.UploadValue) : 0.0;
    p.UploadTime = std::fabs(upload) < 9.2e18 ? Low16(static_cast<int64_t>(upload)) : 0;
}

CommitResult CommitParams(Project& project, const ParamsEntry& entry)
{
    StoreParamsEntry(project.Params, entry);
    // The check takes the typed starts in full, not their stored 16 bits; the
    // conversions cannot fail here, the store has made them already.
    const int32_t regStart = StrToInt(entry.PLCVarText);
    const int32_t coilStart = StrToInt(entry.PLCBVarText);
    for (int i = 0; i < project.VarCount; ++i) {
        const VarRecord& r = project.Record(i);
        if (!AddrInWindow(r.Addr(), r.DataType(), regStart, coilStart))
            return {1, i};
    }
    return {0, -1};
}

Message AddrErrorText(const VarRecord& record)
{
    return CoreText("\"%1\"变量地址超过范围，请修改！", {GbkToUtf8(record.VarName())});
}

Message AddrErrorCaption()
{
    return CoreText("变量地址错误！");
}

ParamsEntry ShowParams(const Project& project)
{
    return ShowParams(project.Params);
}

ParamsEntry ShowParams(const DeviceParams& p)
{
    ParamsEntry e;
    e.PLCAddrText = std::to_string(p.PLCAddr);
    e.PLCVarText = std::to_string(p.PLCVar);
    e.PLCBVarText = std::to_string(p.PLCBVar);
    e.CloudAddrText = ParamTextValue(p.CloudAddr);
    e.CloudPortText = ParamTextValue(p.CloudPort);
    e.DeviceIDText = ParamTextValue(p.DeviceID);
    e.DeviceKeyText = ParamTextValue(p.DeviceKey);
    // Passed on as stored; a caller that needs the spin box's range applies LimitUploadTime.
    e.UploadValue = p.UploadTime;
    return e;
}
