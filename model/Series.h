#pragma once
#include <string>
#include <vector>

#include "Project.h"
#include "VarEntry.h"

// A run of variables made from one: the address steps on, the names count up.
struct SeriesRequest {
    VarRecord Base;            // the variable the run starts from
    bool IncludeBase = false;  // false: the run follows Base, one step on
    int Count = 1;
    int Step = 1;
};

enum class SeriesFault {
    None, TooMany, AddrOutOfRange, NameEmpty, NameTooLong, NameExists, PartNameTooLong,
    // the base's texts, longer than the editor's boxes take (a project file may
    // hold them; the scaling texts' fields hold no more than the boxes take)
    UnitTooLong, PeriodTooLong,
};

struct SeriesResult {
    std::vector<VarRecord> Records;  // every one, or none when a row fails
    std::vector<VarEntry> Entries;   // the rows checked, the failing one last
    SeriesFault Fault = SeriesFault::None;
    int FailedRow = -1;  // index into the run
    // Rows of a good run that share a register with a 32-bit variable (one of the
    // table's or of the run itself), or are 32-bit over another's register: added
    // only when the user says so.
    std::vector<int> Overlapping;
    bool Ok() const { return Fault == SeriesFault::None; }
};

// The step a type suggests: two registers for a 32-bit value, else one.
int DefaultSeriesStep(const VarRecord& base);

// The text that stands at place n of a run from text: a trailing number counts
// on from its value, keeping its width ("T09", 2 gives "T11"); without one, n
// is appended. A part name that ends in the base address follows the address.
Gbk SeriesName(const Gbk& text, int n, int offset);
Gbk SeriesPartName(const Gbk& partName, long baseAddr, long addr, int n, int offset);

// The run, every row through the editor's checks against the project and the
// rows before it.
SeriesResult BuildSeries(const Project& project, const SeriesRequest& request);

// The rows of run (variables to be added to project) that overlap a register
// variable of the table or of the run, as SeriesResult::Overlapping.
std::vector<int> SeriesOverlaps(const Project& project, const std::vector<VarRecord>& run);
