#include "TrafficLog.h"

#include <QString>
#include <QTime>
#include <chrono>
#include <cstdio>

#include "Gbk.h"

namespace {

constexpr int64_t DayMs = 24 * 60 * 60 * 1000;

} // namespace

std::string TimeOfDay(int64_t ms)
{
    ms %= DayMs;
    if (ms < 0)
        ms += DayMs;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3600000),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
    return text;
}

namespace {

std::string Escaped(unsigned char c)
{
    switch (c) {
    case '\r': return "\\r";
    case '\n': return "\\n";
    case '\0': return "\\0";
    default: {
        char text[5];
        std::snprintf(text, sizeof text, "\\x%02X", c);
        return text;
    }
    }
}

bool IsLead(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool IsTrail(unsigned char c)
{
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// A two-byte GBK character that the converter knows; the user-defined areas
// decode to private-use characters that show as nothing.
bool DecodablePair(std::string_view pair)
{
    const QString text = FromGbk(pair);
    return text.size() == 1 && text[0] != QChar::ReplacementCharacter && text[0].category() != QChar::Other_PrivateUse;
}

std::string Hex(std::string_view bytes)
{
    std::string out;
    char text[4];
    for (const char c : bytes) {
        std::snprintf(text, sizeof text, "%02X ", static_cast<unsigned char>(c));
        out += text;
    }
    return out;
}

} // namespace

std::string EscapedText(std::string_view bytes)
{
    std::string out;
    size_t run = 0;  // start of the bytes not yet decoded
    const auto flush = [&](size_t end) {
        if (end > run)
            out += GbkToUtf8(bytes.substr(run, end - run));
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (IsLead(c) && i + 1 < bytes.size() && IsTrail(static_cast<unsigned char>(bytes[i + 1]))
            && DecodablePair(bytes.substr(i, 2))) {
            ++i;
            continue;
        }
        flush(i);
        out += Escaped(c);
        run = i + 1;
    }
    flush(bytes.size());
    return out;
}

std::string LogLine(const LogEntry& entry, const LogView& view)
{
    std::string line = TimeOfDay(entry.TimeMs + view.DayOffsetMs);
    line += entry.Dir == LogEntry::Direction::Sent ? "  发送  " : "  接收  ";
    const auto render = [&](std::string_view bytes) { return view.Hex ? Hex(bytes) : EscapedText(bytes); };
    const std::string_view bytes = entry.Bytes;
    std::string body;
    size_t at = 0;
    if (!view.ShowSecrets)
        for (const auto& [first, last] : entry.Key) {
            body += render(bytes.substr(at, first - at));
            body += SecretMask;
            if (view.Hex)
                body += ' ';
            at = last;
        }
    body += render(bytes.substr(at));
    if (view.Hex && !body.empty())
        body.pop_back();  // the space after the last byte
    return line + body;
}

int64_t SteadyMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

int64_t LocalDayOffsetMs()
{
    return QTime::currentTime().msecsSinceStartOfDay() - SteadyMs();
}
