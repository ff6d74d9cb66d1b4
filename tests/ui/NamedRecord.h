#pragma once
#include <cstdint>
#include <string>

#include "VarRecord.h"

// A register variable of that name and address; its reserved byte set, so that a
// step that loses it shows.
inline VarRecord Named(const std::string& name, uint16_t addr)
{
    VarRecord r;
    r.SetDataType(1);
    r.SetAddr(addr);
    r.SetText(VarRecord::VarNameField, name);
    r.Bytes[3] = 0x5A;
    return r;
}
