#pragma once
#include <string>
#include <vector>

#include "StationDb.h"

// The station's record as the CSV other programs read (UTF-8 with its byte
// order mark): the columns of a download report, then the station's own.
std::string RecordCsv(const std::vector<UnitRecord>& records);

// The whole record of the database at target, oldest first, or why it could not
// be opened or read.
Result<std::vector<UnitRecord>> ReadWholeRecord(const std::string& target);
