#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KeyMask.h"
#include "Message.h"

// What went over the serial line: one entry per write, and per read that brought bytes.
struct LogEntry {
    enum class Direction { Sent, Received };

    int64_t TimeMs = 0;  // monotonic
    Direction Dir = Direction::Sent;
    std::string Bytes;
    std::vector<KeyRange> Key;  // where the device key lies in Bytes
};

// Where a recording transport puts its entries.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Record(LogEntry entry) = 0;
};

struct LogView {
    bool Hex = false;
    bool ShowSecrets = false;
    // Added to an entry's time to give the time of day it is shown with.
    int64_t DayOffsetMs = 0;
};

// One entry as a line (no line end): "hh:mm:ss.zzz  发送|接收  text", the text
// decoded from GBK with control bytes as \r, \n, \0 or \xNN, or the bytes in hex;
// the key masked unless secrets are shown. The direction is translated where it
// is shown; a log file keeps 发送 and 接收.
Message LogLine(const LogEntry& entry, const LogView& view);

// The direction as a line names it.
Message DirectionCaption(LogEntry::Direction dir);

// The length of a line's time, in characters.
constexpr size_t LogTimeLength = 12;  // hh:mm:ss.zzz

// The part of LogLine after the time and the direction.
std::string LogBody(std::string_view bytes, const std::vector<KeyRange>& key, const LogView& view);

// The bytes a body shows, read back from its text (hex: from its hex); nothing
// for a text that no rendering gives. A text body with a literal backslash or a
// masked key does not give its bytes back: see LogBodyReversible.
std::optional<std::string> LogBodyBytes(std::string_view body, bool hex);

// LogBodyBytes gives these bytes back from their text and their hex.
bool LogBodyReversible(std::string_view bytes);

// Bytes as a line of text: decoded from GBK, control bytes and bytes GBK cannot
// decode as \r, \n, \0 or \xNN.
std::string EscapedText(std::string_view bytes);

// A command as one cell of a run's record: its line end dropped, the key masked,
// the rest escaped as EscapedText does.
std::string RecordCommandText(std::string_view command);

// The local time now in ISO 8601 with its offset from UTC, as records give it.
std::string LocalTimeWithOffset();

// Milliseconds since midnight as hh:mm:ss.zzz, as a line of the log begins.
std::string TimeOfDay(int64_t ms);

// A monotonic millisecond clock.
int64_t SteadyMs();

// The local time of day now less SteadyMs(): a view's DayOffsetMs.
int64_t LocalDayOffsetMs();
