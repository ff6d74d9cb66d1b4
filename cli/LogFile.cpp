#include "LogFile.h"
#include "Tr.h"

bool LogFile::Open(const std::string& path, bool showSecrets, std::string& error)
{
    std::string reason;
    if (!file_.Open(path, reason)) {
        error = TrText("无法写入日志文件 ") + path + TrText("：") + reason;
        return false;
    }
    path_ = path;
    view_.ShowSecrets = showSecrets;
    view_.DayOffsetMs = LocalDayOffsetMs();
    return true;
}

void LogFile::Record(LogEntry entry)
{
    Write(Chinese(LogLine(entry, view_)) + "\n");
}

void LogFile::Note(std::string_view text)
{
    Write(TimeOfDay(SteadyMs() + view_.DayOffsetMs) + "  " + std::string(text) + "\n");
}

void LogFile::Write(const std::string& line)
{
    // After a failure the log stops: a later line would leave a gap unseen.
    if (!file_.IsOpen() || !writeError_.empty())
        return;
    std::string reason;
    if (!file_.Append(line, reason))
        writeError_ = TrText("写入日志文件 ") + path_ + TrText(" 失败：") + reason;
}
