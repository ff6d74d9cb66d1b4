#pragma once
#include <string>
#include <vector>

// The provisioning record: one CSV row per download run, for a production line
// that wants to know which unit got which configuration, and how it went.

struct ReportRow {
    enum class Result { Succeeded, Failed, Stopped };

    std::string Time;           // ISO 8601 local time with offset, the run's start
    std::string Port;
    std::string DeviceID;       // UTF-8
    Result Outcome = Result::Failed;
    int FailedNumber = 0;       // 1-based in the download's list; 0 for none
    std::string FailedCommand;  // one line, the key masked
    double Seconds = 0;
    std::string Info;           // the device's information reply on one line
    std::string Reason;         // why the run failed: the refusal, the port's error, the device's answer
    std::string Imei;           // taken from the information reply
};

// The row's cells in the header's order (UTF-8).
std::vector<std::string> ReportCells(const ReportRow& row);
const std::vector<std::string>& ReportHeader();
