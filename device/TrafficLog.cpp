/*
 * Turns recorded traffic into text and back. LogLine joins time of day, direction and body;
 * LogBody renders the bytes around the masked key ranges as hex or escaped text, and LogBodyBytes
 * reads either form back. Not every escaped text can be read back, which LogBodyReversible finds
 * out from the bytes. Entry times taken from SteadyMs become local times of day once the offset
 * from LocalDayOffsetMs is added.
 */
#include "TrafficLog.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Message.h"
#include "Gbk.h"
#include "GbkText.h"
#include "KeyMask.h"

namespace {

constexpr int64_t DayMs = 24 * 60 * 60 * 1000;

} // namespace

std::string TimeOfDay(int64_t ms)
{
    // The remainder keeps the sign of ms, so a negative time needs a day added: -1 becomes
    // 86399999, shown as 23:59:59.999.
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
    const QString text = FromGbk(Gbk(pair));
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
            out += GbkToUtf8(Gbk(bytes.substr(run, end - run)));
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F)
            continue;
        // A lead byte that ends the input, or whose pair does not decode, falls through and is
        // escaped alone; the byte after it is then judged afresh.
        if (IsLead(c) && i + 1 < bytes.size() && IsTrail(static_cast<unsigned char>(bytes[i + 1]))
            && DecodablePair(bytes.substr(i, 2))) {
            ++i;
            continue;
        }
        // The readable run before this byte is decoded first, to keep the output in input order.
        flush(i);
        out += Escaped(c);
        run = i + 1;
    }
    flush(bytes.size());
    return out;
}

// The ranges in key must be ascending, without overlap and inside bytes; last is exclusive.
// Otherwise first - at would wrap around and show bytes meant to be masked.
std::string LogBody(std::string_view bytes, const std::vector<KeyRange>& key, const LogView& view)
{
    const auto render = [&](std::string_view part) { return view.Hex ? Hex(part) : EscapedText(part); };
    std::string body;
    size_t at = 0;
    if (!view.ShowSecrets)
        for (const auto& [first, last] : key) {
            body += render(bytes.substr(at, first - at));
            body += SecretMask;
            // Hex leaves a space after each byte, so the mask gets one too; the last of them is
            // dropped at the end.
            if (view.Hex)
                body += ' ';
            at = last;
        }
    body += render(bytes.substr(at));
    if (view.Hex && !body.empty())
        body.pop_back();  // the space after the last byte
    return body;
}

Message DirectionCaption(LogEntry::Direction dir)
{
    return dir == LogEntry::Direction::Sent ? CoreText("发送") : CoreText("接收");
}

Message LogLine(const LogEntry& entry, const LogView& view)
{
    return Verbatim(TimeOfDay(entry.TimeMs + view.DayOffsetMs) + "  ") + DirectionCaption(entry.Dir)
        + Verbatim("  " + LogBody(entry.Bytes, entry.Key, view));
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> FromHex(std::string_view body)
{
    std::string bytes;
    // Each byte takes three characters, two upper-case digits and a space: "41 0D" is read at 0
    // and 3. The space may be absent after the last byte.
    for (size_t i = 0; i < body.size(); i += 3) {
        const int high = HexDigit(body[i]);
        const int low = i + 1 < body.size() ? HexDigit(body[i + 1]) : -1;
        if (high < 0 || low < 0 || (i + 2 < body.size() && body[i + 2] != ' '))
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// The inverse of EscapedText for a text in which every backslash starts an escape.
std::optional<std::string> Unescaped(std::string_view text)
{
    std::string bytes;
    size_t run = 0;  // start of the characters not yet encoded
    const auto flush = [&](size_t end) {
        if (end > run)
            bytes += Utf8ToGbk(text.substr(run, end - run)).Bytes();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        flush(i);
        // A backslash at the very end gives kind 0, which matches no escape and is refused.
        const char kind = i + 1 < text.size() ? text[i + 1] : 0;
        if (kind == 'r' || kind == 'n' || kind == '0') {
            bytes += kind == 'r' ? '\r' : kind == 'n' ? '\n' : '\0';
            // Stops on the escape's last character, as the loop's own step moves past it.
            i += 1;
        } else if (kind == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
            bytes += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
        run = i + 1;
    }
    flush(text.size());
    return bytes;
}

} // namespace

std::optional<std::string> LogBodyBytes(std::string_view body, bool hex)
{
    return hex ? FromHex(body) : Unescaped(body);
}

bool LogBodyReversible(std::string_view bytes)
{
    bool plain = true;  // printable ASCII and control bytes only: their escapes read back
    for (const char c : bytes) {
        // EscapedText leaves a backslash as it is, so a literal backslash followed by r would read
        // back as a carriage return.
        if (c == '\\')
            return false;
        plain = plain && static_cast<unsigned char>(c) < 0x80;
    }
    // Bytes from 0x80 up are tried by a full round trip; a failed reading is an empty optional and
    // compares unequal.
    return plain || Unescaped(EscapedText(bytes)) == bytes;
}

int64_t SteadyMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

int64_t LocalDayOffsetMs()
{
    // At 10:00:00 (36000000) with the steady clock at 5000000 the offset is 31000000. It may be
    // negative, which TimeOfDay allows for.
    return QTime::currentTime().msecsSinceStartOfDay() - SteadyMs();
}

std::string RecordCommandText(std::string_view command)
{
    while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
        command.remove_suffix(1);
    // Masking comes before escaping, so MaskKey sees the command's own bytes.
    return EscapedText(MaskKey(command));
}

std::string LocalTimeWithOffset()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc();
    // The sign is written apart from the digits: -12600 seconds gives 210 minutes, hence "-03:30".
    const int minutes = std::abs(offset) / 60;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString() + zone;
}
