#pragma once
#include <string>
#include <vector>

#include "AppendFile.h"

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

// The report file of a run: opened, and judged, before anything is sent; the row
// goes at the end in one write under a lock on the file itself, so that parallel
// runs never mix or lose rows and no lock is left behind to go stale. A new file
// gets the UTF-8 byte order mark and the header first.
class ReportFile {
public:
    // False with the reason (UTF-8): no regular file, read-only, not writable.
    bool Open(const std::string& path, std::string& error);
    bool Append(const ReportRow& row, std::string& error);

private:
    AppendFile file_;
    std::string path_;
};
