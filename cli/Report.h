#pragma once
#include <string>
#include <vector>

#include "AppendFile.h"
#include "ReportRows.h"
#include "Result.h"

// The report file of a run: opened, and judged, before anything is sent; the row
// goes at the end in one write under a lock on the file itself, so that parallel
// runs never mix or lose rows and no lock is left behind to go stale. A new file
// gets the UTF-8 byte order mark and the header first.
class ReportFile {
public:
    // Refused with the reason: no regular file, read-only, not writable.
    Result<> Open(const std::string& path);
    Result<> Append(const ReportRow& row);

private:
    AppendFile file_;
    std::string path_;
};
