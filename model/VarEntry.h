#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Message.h"
#include "Project.h"

// The variable editor's values, one per control. Selector values are item
// indices, or the record's own code where no item holds it.
struct VarEntry {
    int TypeIndex = 0;
    std::string AddrText = "0";  // as typed; only its digits make an address
    int DecimalIndex = 0;
    Gbk VarNameText{"D"};
    Gbk PartNameText{"D"};
    int WriteIndex = 0;
    int SafeIndex = 0;
    int StoreIndex = 0;
    Gbk UnitText;
    Gbk PeriodText{"5"};
    int MagnifyIndex = 0;
    Gbk InMinText{"0"};
    Gbk InMaxText{"0"};
    Gbk OutMinText{"0"};
    Gbk OutMaxText{"0"};
    int OutTypeIndex = 0;

    bool operator==(const VarEntry&) const = default;
};

// The editor's boxes take texts of at most this many bytes; the import, the
// paste and a run of variables hold new texts to the same.
constexpr int VarNameMaxBytes = 10;
constexpr int PartNameMaxBytes = 10;
constexpr int UnitMaxBytes = 8;
constexpr int PeriodMaxBytes = 8;
constexpr int ScaleMaxBytes = 11;

VarEntry LoadVarEntry(const VarRecord& record);

// "连接变量（地址范围：start~end）" for the window of the entry's type, for
// people (UTF-8).
Message AddrRangeCaption(int typeIndex, uint16_t plcVar, uint16_t plcBVar);

enum class VarVerdict { EntryOk, AddrNotInteger, AddrOutOfRange, NameEmpty, NameExists, ScaleNotNumber };

// The four scaling limits, in the order they are checked.
enum ScaleBox { InMinBox, InMaxBox, OutMinBox, OutMaxBox };

struct VarCheck {
    VarVerdict Verdict = VarVerdict::EntryOk;
    int32_t Addr = 0;    // the converted address, with EntryOk and ScaleNotNumber
    int ScaleBox = -1;   // the first limit that is no number, with ScaleNotNumber
};

// A scaling limit: an optional sign, digits, and an optional fraction of a point
// and digits.
bool IsScaleNumber(std::string_view text);
inline bool IsScaleNumber(const Gbk& text)
{
    return IsScaleNumber(text.View());
}

// The checks of OK, in order; skipIndex is the record left out of the name test
// (-1 for none). With scaling on, the four limits must be numbers, checked last.
VarCheck CheckVarEntry(const VarEntry& entry, const Project& project, uint16_t plcVar, uint16_t plcBVar,
                       int skipIndex);

// Writes the entry field by field into target; the slot is never cleared first.
void StoreVarEntry(const VarEntry& entry, int32_t addr, VarRecord& target);

// Whether the part name box takes a typed 8-bit character.
bool PartNameCharAllowed(uint8_t c);
