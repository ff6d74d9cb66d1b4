#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "KeyMask.h"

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

// One entry as a line (UTF-8, no line end): "hh:mm:ss.zzz  发送|接收  text", the
// text decoded from GBK with control bytes as \r, \n, \0 or \xNN, or the bytes in
// hex; the key masked unless secrets are shown.
std::string LogLine(const LogEntry& entry, const LogView& view);

// Bytes as a line of text: decoded from GBK, control bytes and bytes GBK cannot
// decode as \r, \n, \0 or \xNN.
std::string EscapedText(std::string_view bytes);

// Milliseconds since midnight as hh:mm:ss.zzz, as a line of the log begins.
std::string TimeOfDay(int64_t ms);

// A monotonic millisecond clock.
int64_t SteadyMs();

// The local time of day now less SteadyMs(): a view's DayOffsetMs.
int64_t LocalDayOffsetMs();
