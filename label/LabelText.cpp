/*
 * Converts label sizes to and from text and fills QR templates with a unit's values. One table
 * pairs each braced name with a LabelFields member; the check for unknown fields and the filling
 * both look names up there through FieldAt, so they agree on what a field is.
 */
#include "LabelText.h"

#include <array>
#include <charconv>

#include "Message.h"
#include "StationDb.h"

namespace {

std::optional<double> Millimetres(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number, so "30mm" is refused. The range test is negated so that a
    // NaN, which from_chars can read, fails it too.
    if (ec != std::errc() || ptr != end || !(value >= 10 && value <= 300))
        return std::nullopt;
    return value;
}

// Each field's name in braces and where its value is.
const std::array<std::pair<const char*, std::string LabelFields::*>, 6>& Fields()
{
    static const std::array<std::pair<const char*, std::string LabelFields::*>, 6> fields = {{
        {"{DeviceID}", &LabelFields::DeviceID},
        {"{IMEI}", &LabelFields::Imei},
        {"{Station}", &LabelFields::Station},
        {"{Slot}", &LabelFields::Slot},
        {"{Time}", &LabelFields::Time},
        {"{Project}", &LabelFields::Project},
    }};
    return fields;
}

// The field that starts at the brace at, if it is one.
const std::pair<const char*, std::string LabelFields::*>* FieldAt(const std::string& text, size_t at)
{
    // The comparison covers both braces and is case-sensitive; near the end of the text compare
    // takes what is left, so "{IM" just doesn't match.
    for (const auto& field : Fields())
        if (text.compare(at, std::char_traits<char>::length(field.first), field.first) == 0)
            return &field;
    return nullptr;
}

} // namespace

std::optional<LabelSize> ParseLabelSize(const std::string& text)
{
    // The first separator of this list that occurs decides, and bad numbers around it end the
    // search: "50x30x2" fails on "30x2".
    for (const std::string separator : {"x", "X", "×", "*"}) {
        const size_t at = text.find(separator);
        if (at == std::string::npos)
            continue;
        const std::optional<double> width = Millimetres(text.substr(0, at));
        // Skips the separator's length in bytes, since "×" takes more than one in UTF-8.
        const std::optional<double> height = Millimetres(text.substr(at + separator.size()));
        if (!width || !height)
            return std::nullopt;
        return LabelSize{*width, *height};
    }
    return std::nullopt;
}

std::string LabelSizeText(const LabelSize& size)
{
    const auto number = [](double mm) {
        std::array<char, 32> buffer{};
        // Without a precision to_chars writes the shortest text that reads back as the same value:
        // 20.5 stays "20.5".
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), mm);
        return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
    };
    return number(size.WidthMm) + "x" + number(size.HeightMm);
}

LabelFields LabelFieldsOf(const UnitRecord& r)
{
    // Filled by position: the values must stand in the order of the LabelFields members, and as
    // all are strings the compiler would not notice a swap.
    return {r.DeviceID, r.Imei, r.Station, r.Slot, r.Time, r.ProjectName};
}

std::optional<std::string> UnknownLabelField(const std::string& qrTemplate)
{
    for (size_t at = qrTemplate.find('{'); at != std::string::npos; at = qrTemplate.find('{', at + 1)) {
        if (const auto* field = FieldAt(qrTemplate, at)) {
            // Stops on the field's closing brace; the loop's at + 1 then goes on behind it.
            at += std::char_traits<char>::length(field->first) - 1;
            continue;
        }
        const size_t close = qrTemplate.find('}', at);
        return qrTemplate.substr(at, close == std::string::npos ? std::string::npos : close - at + 1);
    }
    return std::nullopt;
}

std::string FillLabelTemplate(const std::string& qrTemplate, const LabelFields& fields)
{
    std::string out;
    for (size_t at = 0; at < qrTemplate.size();) {
        if (qrTemplate[at] == '{')
            if (const auto* field = FieldAt(qrTemplate, at)) {
                // Values go straight to the output and are not scanned again, so a brace inside a
                // value stays text. A brace that starts no known field is copied like other
                // characters.
                out += fields.*(field->second);
                at += std::char_traits<char>::length(field->first);
                continue;
            }
        out += qrTemplate[at++];
    }
    return out;
}

LabelContent MakeLabelContent(const std::string& qrTemplate, const LabelFields& fields)
{
    return {FillLabelTemplate(qrTemplate, fields), fields.DeviceID, "IMEI " + fields.Imei, fields.Time.substr(0, 10)};
}
