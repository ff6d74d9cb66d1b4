#pragma once
#include <cstdio>
#include <string>

#include "TrafficLog.h"

// --log FILE: every entry appended as a line of text, written out at once so that
// an interrupted run leaves its log.
class LogFile : public LogSink {
public:
    LogFile() = default;
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // False with the reason (UTF-8) when the file cannot be opened for appending.
    bool Open(const std::string& path, bool showSecrets, std::string& error);
    void Record(LogEntry entry) override;

private:
    std::FILE* file_ = nullptr;
    LogView view_;
};
