#pragma once
#include <string>
#include <vector>

#include "Project.h"
#include "SheetRows.h"
#include "StationDb.h"

// The worklist file: a header line with DeviceID, DeviceKey and any other
// settable parameter as columns, then one device identity per row. Every value
// goes through the checks of dtuctl set and the download's framing check; a
// DeviceID twice in the file is refused. Items only when there is no problem.
std::vector<WorkItem> ParseWorklist(const std::vector<SheetRow>& rows, std::vector<SheetProblem>& problems);

// The worklist file read and parsed; false with the problems (or a reason as
// the one problem without a row).
bool ReadWorklistFile(const std::string& path, std::vector<WorkItem>& items, std::vector<SheetProblem>& problems);

// The project with the item's values set, as dtuctl download --set sets them;
// false with the reason.
bool ApplyWorkItem(Project& project, const WorkItem& item, Message& error);
