#pragma once
// The project of the download's worked example: 9600 8N1, station 1, an upload
// every 6 s, the cloud at iot.example.com:1883 as dev1 with key1, a register D5
// with one decimal place and a coil M0.
#include <cstdint>
#include <memory>
#include <string>

#include "Params.h"
#include "Project.h"

// A variable at the end of the table.
inline void AddVar(Project& p, unsigned type, uint16_t addr, const std::string& partName, unsigned decimal = 0)
{
    VarRecord& r = p.VarTable[p.VarCount++];
    r.SetDataType(type);
    r.SetAddr(addr);
    r.SetText(VarRecord::PartNameField, Gbk(partName));
    r.SetDecimal(decimal);
}

inline std::unique_ptr<Project> ExampleProject()
{
    auto p = std::make_unique<Project>();
    p->Params.UartCode = PackUartCode(0, 1, 0, 0);
    p->Params.UploadTime = 6;
    p->Params.PLCAddr = 1;
    SetParamText(p->Params.CloudAddr, "iot.example.com");
    SetParamText(p->Params.CloudPort, "1883");
    SetParamText(p->Params.DeviceID, "dev1");
    SetParamText(p->Params.DeviceKey, "key1");
    AddVar(*p, 1, 5, "D5", 1);
    AddVar(*p, 0, 0, "M0", 0);
    return p;
}
