#pragma once
#include <string>
#include <vector>

#include "Project.h"
#include "Result.h"
#include "SheetRows.h"
#include "StationDb.h"

// The worklist file: a header line with DeviceID, DeviceKey and any other
// settable parameter as columns, then one device identity per row. Every value
// goes through the checks of dtuctl set and the download's framing check; a
// DeviceID twice in the file is refused. Items only when there is no problem.
std::vector<WorkItem> ParseWorklist(const std::vector<SheetRow>& rows, std::vector<SheetProblem>& problems);

// The worklist file read and parsed. A failure fills problems (a reason for the
// file as a whole as the one problem without a row) and gives the first one as
// its reason.
Result<std::vector<WorkItem>> ReadWorklistFile(const std::string& path, std::vector<SheetProblem>& problems);

// The project with the item's values set, as dtuctl download --set sets them.
Result<> ApplyWorkItem(Project& project, const WorkItem& item);
