/*
 * Turns log entries and notes into lines of text and appends them to one file. Both kinds pass
 * through Write, which drops lines until Open has succeeded and again once a write has failed.
 */
#include "LogFile.h"

Result<> LogFile::Open(const std::string& path, bool showSecrets)
{
    if (Result<> opened = file_.Open(path); !opened)
        return Fail(CoreText("无法写入日志文件 %1：%2", {path, opened.Error()}));
    path_ = path;
    view_.ShowSecrets = showSecrets;
    view_.DayOffsetMs = LocalDayOffsetMs();
    return {};
}

void LogFile::Record(LogEntry entry)
{
    Write(Chinese(LogLine(entry, view_)) + "\n");
}

void LogFile::Note(std::string_view text)
{
    // The steady clock plus the offset taken in Open gives the time of day.
    Write(TimeOfDay(SteadyMs() + view_.DayOffsetMs) + "  " + std::string(text) + "\n");
}

void LogFile::Write(const std::string& line)
{
    // After a failure the log stops: a later line would leave a gap unseen.
    if (!file_.IsOpen() || !writeError_.Empty())
        return;
    if (Result<> written = file_.Append(line); !written)
        writeError_ = CoreText("写入日志文件 %1 失败：%2", {path_, written.Error()});
}
