#pragma once
#include <string>

#include "LabelText.h"
#include "Result.h"
#include "Station.h"

// Where a unit's label goes: a PDF file in a folder, a printer, or both.
struct LabelSettings {
    std::string Dir;      // DIR/<DeviceID>.pdf; empty: no file
    std::string Printer;  // empty: not printed
    LabelSize Size;
    std::string QrTemplate = DefaultLabelTemplate;

    bool Wanted() const { return !Dir.empty() || !Printer.empty(); }
};

// The label's file in dir: the DeviceID, with what no file name may hold as _.
std::string LabelPdfPath(const std::string& dir, const std::string& deviceId);

// Writes (through the safe save) and prints one label, or says what went wrong
// first. Labels of several slots are made one at a time.
Result<> MakeLabel(const LabelSettings& settings, const LabelFields& fields);

// The station's step for each passed unit: its label from its record.
LabelStep StationLabelStep(const LabelSettings& settings);

// The settings' template checked before a run.
Result<> CheckLabelSettings(const LabelSettings& settings);
