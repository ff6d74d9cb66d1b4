#include "LogFile.h"
#include "Tr.h"

#include <cerrno>
#include <cstring>

LogFile::~LogFile()
{
    if (file_)
        std::fclose(file_);
}

bool LogFile::Open(const std::string& path, bool showSecrets, std::string& error)
{
    file_ = std::fopen(path.c_str(), "ab");
    if (!file_) {
        error = TrText("无法写入日志文件 ") + path + TrText("：") + std::strerror(errno);
        return false;
    }
    view_.ShowSecrets = showSecrets;
    view_.DayOffsetMs = LocalDayOffsetMs();
    return true;
}

void LogFile::Record(LogEntry entry)
{
    if (!file_)
        return;
    const std::string line = LogLine(entry, view_) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}
