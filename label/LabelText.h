#pragma once
#include <optional>
#include <string>

#include "Message.h"

struct UnitRecord;

// A label's size in millimetres.
struct LabelSize {
    double WidthMm = 50;
    double HeightMm = 30;
};

// "WxH" in millimetres (50x30, 62×29, 40X20.5); nothing when the text is not one
// or the size is beyond what a label printer takes.
std::optional<LabelSize> ParseLabelSize(const std::string& text);
std::string LabelSizeText(const LabelSize& size);

// What one label says: the values its template may name and the lines beside
// the QR code. All UTF-8.
struct LabelFields {
    std::string DeviceID, Imei, Station, Slot, Time, Project;
};

LabelFields LabelFieldsOf(const UnitRecord& record);

constexpr const char* DefaultLabelTemplate = "{DeviceID}";

// The field of the template that is not one of {DeviceID} {IMEI} {Station}
// {Slot} {Time} {Project} (or a brace left open), as written; nothing when all
// are known.
std::optional<std::string> UnknownLabelField(const std::string& qrTemplate);

// The template with its fields filled in.
std::string FillLabelTemplate(const std::string& qrTemplate, const LabelFields& fields);

// The QR code's text and the lines beside it.
struct LabelContent {
    std::string QrText;
    std::string DeviceID;
    std::string ImeiLine;  // "IMEI 86…"
    std::string Date;      // the day of the record, YYYY-MM-DD
};

LabelContent MakeLabelContent(const std::string& qrTemplate, const LabelFields& fields);
