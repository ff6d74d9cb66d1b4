#pragma once
#include <cstdint>
#include <string>

#include "Project.h"
#include "VarRecord.h"

// A register variable of that name and address; its reserved byte set, so that a
// step that loses it shows.
inline VarRecord Named(const std::string& name, uint16_t addr)
{
    VarRecord r;
    r.SetDataType(1);
    r.SetAddr(addr);
    r.SetText(VarRecord::VarNameField, Gbk(name));
    r.Bytes[3] = 0x5A;
    return r;
}

// The table holds v0, v1, … at addresses 0, 1, …
inline void FillNamed(Project& project, int count)
{
    for (int i = 0; i < count; ++i)
        project.Record(i) = Named("v" + std::to_string(i), static_cast<uint16_t>(i));
    project.VarCount = static_cast<uint16_t>(count);
}
