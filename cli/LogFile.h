#pragma once
#include <string>
#include <string_view>

#include "AppendFile.h"
#include "Result.h"
#include "TrafficLog.h"

// --log FILE: every entry appended as a line of text, written out at once so that
// an interrupted run leaves its log. A write that fails does not stop the run:
// the device's configuration is not left half-written because of a log; the
// failure is kept for the run to end with.
class LogFile : public LogSink {
public:
    // Refused with the reason when the file cannot be appended to.
    Result<> Open(const std::string& path, bool showSecrets);
    void Record(LogEntry entry) override;
    // A line of the run's own, such as why nothing was sent.
    void Note(std::string_view text);

    // The first failed write as the user is told it, empty when none failed.
    const Message& WriteError() const { return writeError_; }

private:
    void Write(const std::string& line);

    AppendFile file_;
    std::string path_;
    LogView view_;
    Message writeError_;
};
