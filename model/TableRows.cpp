#include "TableRows.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "AddrNotation.h"
#include "GbkTexts.h"
#include "StrictInt.h"
#include "VarEntry.h"

namespace {

using namespace GbkText;

enum Column {
    ColAddr, ColType, ColDecimal, ColVarName, ColPartName, ColUnit, ColWrite, ColSafe,
    ColStore, ColPeriod, ColMagnify, ColInMin, ColInMax, ColOutMin, ColOutMax, ColOutType,
};

const char* const CoilPrefix = "0X(M)";
const char* const RegisterPrefix = "4X(D)";
// The editor's defaults, which a cell may leave out.
const std::string DefaultValue = "0";
const std::string DefaultPeriod = "5";

constexpr Column ScalingColumns[4] = {ColInMin, ColInMax, ColOutMin, ColOutMax};

// Off, on, or on with the flag's own byte when it is above 1, so that nothing is lost.
std::string FlagText(uint8_t value, const char* on, const char* off)
{
    if (value == 0)
        return off;
    if (value == 1)
        return on;
    return std::string(on) + "(" + std::to_string(value) + ")";
}

bool ReadFlag(std::string_view text, std::string_view on, std::string_view off, uint8_t& value)
{
    if (text == off) {
        value = 0;
        return true;
    }
    if (text == on) {
        value = 1;
        return true;
    }
    int32_t n = 0;
    if (text.size() > on.size() + 2 && text.substr(0, on.size()) == on && text[on.size()] == '('
        && text.back() == ')' && TryStrToInt(text.substr(on.size() + 1, text.size() - on.size() - 2), n)
        && n >= 2 && n <= 255) {
        value = static_cast<uint8_t>(n);
        return true;
    }
    return false;
}

// Every type name a list row shows, the editor's and Open's, with its code.
const std::vector<std::pair<std::string, unsigned>>& TypeSpellings()
{
    static const auto spellings = [] {
        std::vector<std::pair<std::string, unsigned>> names;
        for (unsigned code = 0; code < 8; ++code) {
            VarRecord probe;
            probe.SetDataType(code);
            names.emplace_back(RowTexts(probe)[ColType], code);
            names.emplace_back(OpenRowTexts(probe)[ColType], code);
        }
        return names;
    }();
    return spellings;
}

bool ReadType(std::string_view text, unsigned& code)
{
    for (const auto& [name, value] : TypeSpellings())
        if (text == name) {
            code = value;
            return true;
        }
    return false;
}

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsBlank(const TableRow& row)
{
    if (!row.Faults.empty())
        return false;
    for (const std::string& cell : row.Cells)
        if (!Trim(cell).empty())
            return false;
    return true;
}

int HeaderColumn(std::string_view text)
{
    const RowCells& header = ListHeader();
    for (int c = 0; c < ListColumnCount; ++c)
        if (text == header[c])
            return c;
    return -1;
}

class Collector {
public:
    explicit Collector(TableRowsResult& result) : result_(result) {}

    void Add(int row, int column, TableFault fault, std::string_view text = {}, long limit = 0, long limit2 = 0)
    {
        if (result_.Problems.size() >= static_cast<size_t>(MaxTableProblems)) {
            ++result_.UnlistedProblems;
            return;
        }
        result_.Problems.push_back({row, column, fault, std::string(text), limit, limit2});
    }

private:
    TableRowsResult& result_;
};

// One data row: the cells by column, then the editor's entry built from them.
class RowReader {
public:
    RowReader(const TableRow& row, const std::vector<int>& cellOfColumn, Collector& problems)
        : row_(row), cellOfColumn_(cellOfColumn), problems_(problems)
    {
    }

    bool Present(Column c) const { return cellOfColumn_[c] >= 0; }

    // The trimmed cell; false when the column is absent or the cell was refused.
    bool Cell(Column c, std::string_view& text)
    {
        const int index = cellOfColumn_[c];
        if (index < 0)
            return false;
        for (const auto& [cell, character] : row_.Faults)
            if (cell == static_cast<size_t>(index)) {
                Fail(c, TableFault::NotGbk, character);
                return false;
            }
        text = static_cast<size_t>(index) < row_.Cells.size() ? Trim(row_.Cells[index]) : std::string_view();
        for (const auto& [cell, length] : row_.Long)
            if (cell == static_cast<size_t>(index)) {
                Fail(c, TableFault::CellTooLong, text, static_cast<long>(length));
                return false;
            }
        // No text holds one (the editor cannot type them), and a NUL would cut it.
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F) {
                Fail(c, TableFault::ControlChar, text, static_cast<long>(i + 1), byte);
                return false;
            }
        }
        return true;
    }

    void Fail(Column c, TableFault fault, std::string_view text = {}, long limit = 0, long limit2 = 0)
    {
        failed_ = true;
        problems_.Add(row_.Number, c, fault, text, limit, limit2);
    }

    // A text field: refused rather than cut when it is longer than the editor's
    // box takes. False when
    // the cell was refused or is absent.
    bool Text(Column c, int maxBytes, std::string& target)
    {
        std::string_view text;
        if (!Cell(c, text))
            return false;
        if (text.size() > static_cast<size_t>(maxBytes)) {
            Fail(c, TableFault::TooLong, text, maxBytes);
            return false;
        }
        target = text;
        return true;
    }

    void Flag(Column c, const char* on, const char* off, int& target, const char* alsoOn = nullptr)
    {
        std::string_view text;
        if (!Cell(c, text) || text.empty())
            return;
        uint8_t value = 0;
        if (ReadFlag(text, on, off, value) || (alsoOn && ReadFlag(text, alsoOn, off, value)))
            target = value;
        else
            Fail(c, TableFault::Unrecognised, text);
    }

    bool Failed() const { return failed_; }
    int Number() const { return row_.Number; }

private:
    const TableRow& row_;
    const std::vector<int>& cellOfColumn_;
    Collector& problems_;
    bool failed_ = false;
};

// The address cell in any notation of AddrNotation.h (the table file's own
// 0X(M)20000, 4X(D)100 among them), then the address. area: 0 coil, 1 register,
// -1 not given.
std::string ReadAddressCell(std::string_view cell, int& area)
{
    const AddrNotation notation = ReadAddrNotation(cell);
    area = notation.Area == AddrArea::Coil ? 0 : notation.Area == AddrArea::Register ? 1 : -1;
    return notation.Number;
}

struct ReadRow {
    VarEntry Entry;
    int32_t Addr = 0;
    bool NameRead = false;  // the name cell was taken, so it counts for uniqueness
    bool Ok = false;
};

ReadRow ReadDataRow(RowReader& in, const Project& project)
{
    ReadRow out;
    VarEntry& e = out.Entry;
    std::string_view text;

    // The type first: the address's area and window depend on it.
    bool typeKnown = false;
    if (in.Cell(ColType, text)) {
        unsigned code = 0;
        if (ReadType(text, code)) {
            e.TypeIndex = static_cast<int>(code);
            typeKnown = true;
        } else {
            in.Fail(ColType, TableFault::Unrecognised, text);
        }
    }

    std::string_view addrText;
    const bool addrGiven = in.Cell(ColAddr, addrText);
    bool areaOk = true;
    if (addrGiven) {
        int area = -1;
        e.AddrText = ReadAddressCell(addrText, area);
        if (typeKnown && area >= 0 && (area == 0) != (e.TypeIndex == 0)) {
            in.Fail(ColAddr, TableFault::AreaMismatch, addrText);
            areaOk = false;
        }
    }

    if (in.Cell(ColDecimal, text) && !text.empty()) {
        int32_t places = 0;
        if (TryStrToInt(text, places) && places >= 0 && places <= 15)
            e.DecimalIndex = places;
        else
            in.Fail(ColDecimal, TableFault::DecimalRange, text);
    }

    out.NameRead = in.Text(ColVarName, VarNameMaxBytes, e.VarNameText);
    if (in.Present(ColPartName)) {
        std::string part = e.PartNameText;
        in.Text(ColPartName, PartNameMaxBytes, part);
        bool allowed = true;
        for (const char c : part)
            allowed = allowed && c != '\b' && PartNameCharAllowed(static_cast<uint8_t>(c));
        if (allowed)
            e.PartNameText = part;
        else
            in.Fail(ColPartName, TableFault::PartNameChars, part);
    }
    in.Text(ColUnit, UnitMaxBytes, e.UnitText);
    in.Flag(ColWrite, ReadWrite, ReadOnly, e.WriteIndex, CloudReadWrite);
    in.Flag(ColSafe, On, Off, e.SafeIndex);
    in.Flag(ColStore, Stored, NotStored, e.StoreIndex);
    in.Flag(ColMagnify, On, Off, e.MagnifyIndex);

    if (in.Cell(ColPeriod, text)) {
        std::string_view period = text;
        const std::string_view minutes = Minutes;
        if (period.size() >= minutes.size() && period.substr(period.size() - minutes.size()) == minutes)
            period.remove_suffix(minutes.size());
        const std::string value = text.empty() ? DefaultPeriod : std::string(period);
        if (value.size() > static_cast<size_t>(PeriodMaxBytes))
            in.Fail(ColPeriod, TableFault::TooLong, text, PeriodMaxBytes);
        else
            e.PeriodText = value;
    }

    std::string* const values[4] = {&e.InMinText, &e.InMaxText, &e.OutMinText, &e.OutMaxText};
    for (int i = 0; i < 4; ++i) {
        const Column c = ScalingColumns[i];
        if (!in.Cell(c, text))
            continue;
        const std::string value = text == Null ? DefaultValue : std::string(text);
        if (value.size() > static_cast<size_t>(ScaleMaxBytes))
            in.Fail(c, TableFault::TooLong, text, ScaleMaxBytes);
        else if (e.MagnifyIndex != 0 && !IsScaleNumber(value))
            in.Fail(c, TableFault::NotNumber, text);
        else
            *values[i] = value;
    }
    if (in.Cell(ColOutType, text) && !text.empty() && text != Null)
        in.Flag(ColOutType, Float, Integer, e.OutTypeIndex);

    // The editor's own checks: address as an integer in its window, a name.
    if (addrGiven && areaOk && typeKnown) {
        static const Project noOtherRecords;
        const DeviceParams& p = project.Params;
        const VarCheck check = CheckVarEntry(e, noOtherRecords, p.PLCVar, p.PLCBVar, -1);
        if (check.Verdict == VarVerdict::AddrNotInteger) {
            in.Fail(ColAddr, TableFault::AddrNotInteger, addrText);
        } else if (check.Verdict == VarVerdict::AddrOutOfRange) {
            const long start = e.TypeIndex != 0 ? p.PLCVar : p.PLCBVar;
            in.Fail(ColAddr, TableFault::AddrOutOfRange, addrText, start, std::min(start + 127, 0xFFFFL));
        }
        out.Addr = check.Addr;
    }
    if (out.NameRead && e.VarNameText.empty())
        in.Fail(ColVarName, TableFault::NameEmpty);

    out.Ok = !in.Failed();
    return out;
}

} // namespace

RowCells TableRowTexts(const VarRecord& r)
{
    RowCells cells = RowTexts(r);
    cells[ColAddr] = (r.IsCoil() ? CoilPrefix : RegisterPrefix) + std::to_string(r.Addr());
    cells[ColWrite] = FlagText(r.Writable(), ReadWrite, ReadOnly);
    cells[ColSafe] = FlagText(r.Safe(), On, Off);
    cells[ColStore] = FlagText(r.Store(), Stored, NotStored);
    cells[ColMagnify] = FlagText(r.Magnify(), On, Off);
    const std::string period = r.Period();
    cells[ColPeriod] = r.Store() || period != DefaultPeriod ? period + Minutes : std::string();
    if (r.Magnify() || r.OutType())
        cells[ColOutType] = FlagText(r.OutType(), Float, Integer);
    if (!r.Magnify()) {
        const std::string values[4] = {r.InMin(), r.InMax(), r.OutMin(), r.OutMax()};
        for (int i = 0; i < 4; ++i)
            cells[ScalingColumns[i]] = values[i] == DefaultValue ? std::string(Null) : values[i];
    }
    return cells;
}

bool IsTableHeader(const TableRow& row)
{
    for (const std::string& cell : row.Cells)
        if (HeaderColumn(Trim(cell)) >= 0)
            return true;
    return false;
}

TableRowsResult ParseTableRows(const std::vector<TableRow>& rows, bool withHeader, const Project& project,
                               TableMode mode)
{
    TableRowsResult result;
    Collector problems(result);

    size_t first = 0;
    while (first < rows.size() && IsBlank(rows[first]))
        ++first;

    std::vector<int> cellOfColumn(ListColumnCount);
    for (int c = 0; c < ListColumnCount; ++c)
        cellOfColumn[c] = c;
    if (withHeader && first < rows.size()) {
        const TableRow& header = rows[first++];
        cellOfColumn.assign(ListColumnCount, -1);
        for (size_t i = 0; i < header.Cells.size(); ++i) {
            const std::string_view text = Trim(header.Cells[i]);
            const int c = HeaderColumn(text);
            if (c < 0) {
                if (!text.empty())
                    result.IgnoredColumns.emplace_back(text);
            } else if (cellOfColumn[c] >= 0) {
                problems.Add(header.Number, c, TableFault::RepeatedColumn, text);
            } else {
                cellOfColumn[c] = static_cast<int>(i);
            }
        }
        for (const Column required : {ColAddr, ColType, ColVarName})
            if (cellOfColumn[required] < 0)
                problems.Add(header.Number, required, TableFault::MissingColumn);
        if (!result.Ok())
            return result;
    }

    // Names already taken: the kept table's (row 0), then each new row's.
    std::unordered_map<std::string, int> names;
    const int kept = mode == TableMode::Append ? project.VarCount : 0;
    for (int i = 0; i < kept; ++i)
        names.emplace(project.VarTable[i].VarName(), 0);

    std::vector<VarRecord> records;
    int dataRows = 0;
    for (size_t i = first; i < rows.size(); ++i) {
        if (IsBlank(rows[i]))
            continue;
        ++dataRows;
        RowReader in(rows[i], cellOfColumn, problems);
        const ReadRow row = ReadDataRow(in, project);
        const std::string& name = row.Entry.VarNameText;
        bool unique = true;
        if (row.NameRead && !name.empty()) {
            const auto [taken, added] = names.emplace(name, in.Number());
            if (!added) {
                unique = false;
                problems.Add(in.Number(), ColVarName, taken->second == 0 ? TableFault::NameExists
                                                                          : TableFault::NameRepeated,
                             name, taken->second);
            }
        }
        if (row.Ok && unique && result.Ok()) {
            VarRecord record;
            StoreVarEntry(row.Entry, row.Addr, record);
            records.push_back(record);
        }
    }
    if (dataRows == 0)
        problems.Add(0, -1, TableFault::NoRows);
    if (kept + dataRows > MaxVarCount)
        problems.Add(0, -1, TableFault::TooMany, {}, kept + dataRows);
    if (result.Ok())
        result.Records = std::move(records);
    return result;
}

void ApplyTableRows(Project& project, const std::vector<VarRecord>& records, TableMode mode)
{
    if (mode == TableMode::Replace)
        project.VarCount = 0;
    InsertRecords(project, project.VarCount, records);
}
