/*
 * Builds a run of variables from one base record and puts each row through the checks of a typed
 * entry. BuildSeries works out the address and names for place n, hands the entry to
 * CheckVarEntry, adds its own tests for length and for repeats within the run, and stops at the
 * first fault. A run without a fault then goes through SeriesOverlaps, which looks for shared
 * registers in the table and in the run itself. The project is only read here; adding the records
 * is up to the caller.
 */
#include "Series.h"

#include <set>

namespace {

// Where the trailing digits of text begin; text.size() when there are none.
size_t DigitsStart(const std::string& text)
{
    size_t at = text.size();
    while (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9')
        --at;
    return at;
}

// The width is a minimum: 100 at width 2 stays "100", so "T99" is followed by "T100".
std::string Padded(long value, size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

} // namespace

// Also serves SeriesOverlaps as the number of registers a variable takes, so a change to the
// suggested step changes the overlap test too.
int DefaultSeriesStep(const VarRecord& base)
{
    const unsigned type = base.DataType();
    return type == 3 || type == 4 ? 2 : 1;
}

namespace {

// The offset counts from the base's number, while n counts the rows: "Pump" has no digits and
// gives "Pump1" at n = 0, whether or not the run includes the base.
std::string SeriesName(const std::string& text, int n, int offset)
{
    const size_t at = DigitsStart(text);
    // A long run of digits is not a counter worth reading as a number.
    if (at == text.size() || text.size() - at > 9)
        return text + std::to_string(n + 1);
    // Nine digits at most come this far, and 999999999 fits even a 32-bit long, so stol cannot go
    // out of range.
    const long value = std::stol(text.substr(at));
    return text.substr(0, at) + Padded(value + offset, text.size() - at);
}

std::string SeriesPartName(const std::string& partName, long baseAddr, long addr, int n, int offset)
{
    const size_t at = DigitsStart(partName);
    // Compared by value, so with base address 100 the name "D0100" becomes "D0102" at address 102.
    // The two tests in front keep stol from an empty or overlong text.
    if (at < partName.size() && partName.size() - at <= 9 && std::stol(partName.substr(at)) == baseAddr)
        return partName.substr(0, at) + Padded(addr, partName.size() - at);
    return SeriesName(partName, n, offset);
}

} // namespace

// GBK's bytes of two are at 0x81 and above: the trailing digits are ASCII.
Gbk SeriesName(const Gbk& text, int n, int offset)
{
    return Gbk(SeriesName(text.Bytes(), n, offset));
}

Gbk SeriesPartName(const Gbk& partName, long baseAddr, long addr, int n, int offset)
{
    return Gbk(SeriesPartName(partName.Bytes(), baseAddr, addr, n, offset));
}

SeriesResult BuildSeries(const Project& project, const SeriesRequest& request)
{
    SeriesResult result;
    if (request.Count < 1 || project.VarCount + request.Count > MaxVarCount) {
        result.Fault = SeriesFault::TooMany;
        return result;
    }
    const VarEntry base = LoadVarEntry(request.Base);
    const long baseAddr = request.Base.Addr();
    std::set<Gbk> names;
    for (int n = 0; n < request.Count; ++n) {
        // From base address 100 with step 2, the rows are 100, 102, 104 with the base included and
        // 102, 104, 106 without it.
        const int offset = request.IncludeBase ? n : n + 1;
        const long addr = baseAddr + static_cast<long>(offset) * request.Step;
        VarEntry entry = base;
        entry.AddrText = std::to_string(addr);
        entry.VarNameText = SeriesName(base.VarNameText, n, offset);
        entry.PartNameText = SeriesPartName(base.PartNameText, baseAddr, addr, n, offset);
        SeriesFault fault = SeriesFault::None;
        const VarCheck check = CheckVarEntry(entry, project, project.Params.PLCVar, project.Params.PLCBVar, -1);
        switch (check.Verdict) {
        case VarVerdict::AddrNotInteger:
        case VarVerdict::AddrOutOfRange:
            fault = SeriesFault::AddrOutOfRange;
            break;
        case VarVerdict::NameEmpty:
            fault = SeriesFault::NameEmpty;
            break;
        case VarVerdict::NameExists:
            fault = SeriesFault::NameExists;
            break;
        case VarVerdict::ScaleNotNumber:  // the base's limits, copied as they stand, as a loaded record keeps them
        case VarVerdict::EntryOk:
            // The name enters the set after the length tests, and insert reports false when an
            // earlier row has it. Since any fault ends the run, the order here decides just which
            // fault is named.
            if (entry.VarNameText.Size() > static_cast<size_t>(VarNameMaxBytes))
                fault = SeriesFault::NameTooLong;
            else if (entry.PartNameText.Size() > static_cast<size_t>(PartNameMaxBytes))
                fault = SeriesFault::PartNameTooLong;
            else if (entry.UnitText.Size() > static_cast<size_t>(UnitMaxBytes))
                fault = SeriesFault::UnitTooLong;
            else if (entry.PeriodText.Size() > static_cast<size_t>(PeriodMaxBytes))
                fault = SeriesFault::PeriodTooLong;
            else if (!names.insert(entry.VarNameText).second)
                fault = SeriesFault::NameExists;  // an earlier row of the run
            break;
        }
        // Pushed before the fault is looked at, so that the failing row is the last of Entries
        // even though Records is emptied.
        result.Entries.push_back(entry);
        if (fault != SeriesFault::None) {
            result.Records.clear();
            result.Fault = fault;
            result.FailedRow = n;
            return result;
        }
        // Starting from a copy of the base carries over whatever StoreVarEntry does not set.
        VarRecord record = request.Base;
        StoreVarEntry(entry, check.Addr, record);
        result.Records.push_back(record);
    }
    // An overlap is no fault: the result stays Ok and the caller decides.
    result.Overlapping = SeriesOverlaps(project, result.Records);
    return result;
}

std::vector<int> SeriesOverlaps(const Project& project, const std::vector<VarRecord>& run)
{
    // Registers a..a+width-1; only a 32-bit value spans two, and two 16-bit
    // variables on one register are two views of it, not an overlap.
    const auto overlap = [](const VarRecord& x, const VarRecord& y) {
        if (x.IsCoil() || y.IsCoil())
            return false;
        const long wx = DefaultSeriesStep(x), wy = DefaultSeriesStep(y);
        if (wx == 1 && wy == 1)
            return false;
        // Half-open ranges: a 32-bit value at 100 takes 100 and 101, so it meets a variable at 101
        // but not one at 102.
        return x.Addr() < y.Addr() + wy && y.Addr() < x.Addr() + wx;
    };
    std::vector<int> rows;
    for (size_t n = 0; n < run.size(); ++n) {
        bool found = false;
        for (int i = 0; i < project.VarCount && !found; ++i)
            found = overlap(run[n], project.Record(i));
        // Runs over all the rows rather than those after n, so that both partners of an
        // overlapping pair are listed.
        for (size_t m = 0; m < run.size() && !found; ++m)
            found = m != n && overlap(run[n], run[m]);
        if (found)
            rows.push_back(static_cast<int>(n));
    }
    return rows;
}
