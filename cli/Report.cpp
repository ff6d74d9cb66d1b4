#include "Report.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <cstdio>
#include <cstdlib>

#include "SheetRows.h"

namespace {

constexpr int LockWaitMs = 30000;

QString Native(const std::string& path)
{
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

const char* ResultText(ReportRow::Result result)
{
    switch (result) {
    case ReportRow::Result::Succeeded: return "成功";
    case ReportRow::Result::Stopped: return "已停止";
    default: return "失败";
    }
}

std::string FileError(const QFile& file)
{
    return file.errorString().toStdString();
}

std::string CsvLine(const std::vector<std::string>& cells)
{
    return DelimitedText({cells}, ',', "\r\n");
}

} // namespace

const std::vector<std::string>& ReportHeader()
{
    static const std::vector<std::string> header = {
        "时间", "串口", "DeviceID", "结果", "失败命令序号", "失败命令", "用时(秒)", "设备信息", "IMEI",
    };
    return header;
}

std::vector<std::string> ReportCells(const ReportRow& row)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", row.Seconds);
    return {row.Time,
            row.Port,
            row.DeviceID,
            ResultText(row.Outcome),
            row.FailedNumber > 0 ? std::to_string(row.FailedNumber) : std::string(),
            row.FailedCommand,
            seconds,
            row.Info,
            row.Imei};
}

std::string LocalTimeWithOffset()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString() + zone;
}

bool ReportWritable(const std::string& path, std::string& error)
{
    QFile file(Native(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    error = "无法写入报告文件 " + path + "：" + FileError(file);
    return false;
}

bool AppendReportRow(const std::string& path, const ReportRow& row, std::string& error)
{
    QLockFile lock(Native(path + ".lock"));
    if (!lock.tryLock(LockWaitMs)) {
        error = "报告文件 " + path + " 一直被另一个进程占用";
        return false;
    }
    QFile file(Native(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        error = "无法写入报告文件 " + path + "：" + FileError(file);
        return false;
    }
    std::string bytes;
    if (file.size() == 0)
        bytes = "\xEF\xBB\xBF" + CsvLine(ReportHeader());
    bytes += CsvLine(ReportCells(row));
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        error = "写入报告文件 " + path + " 失败：" + FileError(file);
        return false;
    }
    return true;
}
