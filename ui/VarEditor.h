#pragma once
#include <optional>

#include "Project.h"

// The variable editor as the main window uses it: shown modally over a record, it
// gives that record as OK stored the entry into it, or none when cancelled. row is
// the record's row in the table (left out of the name test), -1 for a new one.
class VarEditor {
public:
    virtual ~VarEditor() = default;
    virtual std::optional<VarRecord> Edit(const VarRecord& record, int row) = 0;
};
