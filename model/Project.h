#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DeviceParams.h"
#include "VarRecord.h"

constexpr int MaxVarCount = 1000;
constexpr int DefaultPortSlots = 30;

// The one project the program holds, with the small state the windows share.
// It is about 128 KB: create it once, on the heap.
struct Project {
    std::array<VarRecord, MaxVarCount> VarTable{};
    uint16_t VarCount = 0;
    DeviceParams Params;
    std::string ProjectPath;  // empty: untitled
    int16_t SelectedIndex = 0;
    uint8_t DialogAccepted = 0;
    // Port name behind each item of the port selector; grows past 30 when needed.
    std::vector<std::string> PortNames = std::vector<std::string>(DefaultPortSlots);
    // The device parameters at the last open or save. Changes of the table are
    // counted by the window's undo history, which the parameters do not enter.
    DeviceParams SavedParams;

    bool TableFull() const { return VarCount >= MaxVarCount; }

    // Slot i of the table by the int index the rest of the program counts in.
    // Any slot, not only those below VarCount: the slot at VarCount and the
    // bytes behind the count are part of the table too. Outside the table it
    // throws std::out_of_range (a negative i too), which the window's handlers
    // show in a box and go on.
    VarRecord& Record(int i) { return VarTable.at(static_cast<size_t>(i)); }
    const VarRecord& Record(int i) const { return VarTable.at(static_cast<size_t>(i)); }
};

// Removes record i and closes the gap; the slot freed at the end keeps the bytes
// of the record that was last.
void DeleteRecord(Project& project, int index);
