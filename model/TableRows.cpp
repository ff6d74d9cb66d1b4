/*
 * Reads rows of cell text into variable records, and writes a record back as such cells.
 * ParseTableRows first settles which cell belongs to which column, then sends each row that is not
 * blank through a RowReader, whose cell readers fill a VarEntry. Faults go to a Collector and
 * reading goes on, so one pass can report the faults of many rows. Records are handed out when no
 * fault was found, and the project changes only in ApplyTableRows. Within a row the order matters:
 * type before address, scaling flag before limits.
 */
#include "TableRows.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "AddrNotation.h"
#include "GbkTexts.h"
#include "StrictInt.h"
#include "VarEntry.h"

namespace {

using namespace GbkText;

// The values index RowCells, ListHeader, cellOfColumn and the names in EnglishColumnName, so all
// of them must keep this one order.
enum Column {
    ColAddr, ColType, ColDecimal, ColVarName, ColPartName, ColUnit, ColWrite, ColSafe,
    ColStore, ColPeriod, ColMagnify, ColInMin, ColInMax, ColOutMin, ColOutMax, ColOutType,
};

const char* const CoilPrefix = "0X(M)";
const char* const RegisterPrefix = "4X(D)";
// The editor's defaults, which a cell may leave out.
const Gbk DefaultValue{"0"};
const Gbk DefaultPeriod{"5"};

// In the same order as the arrays of limits in ReadDataRow and TableRowTexts, which are walked
// side by side with it.
constexpr Column ScalingColumns[4] = {ColInMin, ColInMax, ColOutMin, ColOutMax};

// Off, on, or on with the flag's own byte when it is above 1, so that nothing is lost.
Gbk FlagText(uint8_t value, const Gbk& on, const Gbk& off)
{
    if (value == 0)
        return off;
    if (value == 1)
        return on;
    return on + Gbk("(" + std::to_string(value) + ")");
}

// The reverse of FlagText. A bracketed number must be 2 to 255, since 0 and 1 have their plain
// words; on failure value is left alone.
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
    // The size test comes first: it makes sure that there is a character at on.size() and at least
    // one more between the brackets.
    if (text.size() > on.size() + 2 && text.substr(0, on.size()) == on && text[on.size()] == '('
        && text.back() == ')' && TryStrToInt(text.substr(on.size() + 1, text.size() - on.size() - 2), n)
        && n >= 2 && n <= 255) {
        value = static_cast<uint8_t>(n);
        return true;
    }
    return false;
}

// Every type name a list row shows, the editor's and Open's, with its code.
const std::vector<std::pair<Gbk, unsigned>>& TypeSpellings()
{
    // Built once, on first use, by asking the row builders themselves, so the spellings accepted
    // follow those shown.
    static const auto spellings = [] {
        std::vector<std::pair<Gbk, unsigned>> names;
        // Where two codes share a name, the lower one is read back, because ReadType takes the
        // first match.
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
        if (text == name.View()) {
            code = value;
            return true;
        }
    return false;
}

// Folds A to Z alone, whatever the locale. The size test also keeps std::equal from running past
// the end of b.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
           });
}

// The English window's words of the type and flag columns (its translation), with
// the spelling they stand for, so that a table typed from the English window reads.
struct EnglishWord {
    // A word counts in its own column only: "on" stands for a spelling of the safety flag in one
    // and of the scaling flag in another.
    int Column;
    std::string English;
    Gbk Chinese;
};

const std::vector<EnglishWord>& EnglishWords()
{
    static const auto words = [] {
        std::vector<EnglishWord> list;
        // Indexed by the type code, as is the array below; codes 5 to 7 have no English word here.
        const char* const editorTypes[5] = {"bit", "unsigned 16", "signed 16", "unsigned 32", "signed 32"};
        const char* const openTypes[5] = {"coil", "unsigned 16-bit", "signed 16-bit", "unsigned 32-bit",
                                          "signed 32-bit"};
        for (unsigned code = 0; code < 5; ++code) {
            VarRecord probe;
            probe.SetDataType(code);
            list.push_back({ColType, editorTypes[code], RowTexts(probe)[ColType]});
            list.push_back({ColType, openTypes[code], OpenRowTexts(probe)[ColType]});
        }
        // The first element names std::tuple so that the type of the list can be deduced; the
        // braced ones after it follow suit.
        for (const auto& [column, english, chinese] :
             {std::tuple{ColWrite, "R", ReadOnly}, {ColWrite, "R/W", ReadWrite}, {ColSafe, "on", On},
              {ColSafe, "off", Off}, {ColStore, "yes", Stored}, {ColStore, "no", NotStored}, {ColMagnify, "on", On},
              {ColMagnify, "off", Off}, {ColOutType, "integer", Integer}, {ColOutType, "float", Float}})
            list.push_back({column, english, chinese});
        return list;
    }();
    return words;
}

// The result views either the static word list or the caller's own text, so it lives as long as
// text does. An unknown word comes back unchanged for the cell's reader to judge, which lets both
// languages stand in one table.
std::string_view FromEnglish(int column, std::string_view text)
{
    for (const EnglishWord& word : EnglishWords())
        if (word.Column == column && EqualsNoCase(text, word.English))
            return word.Chinese.View();
    return text;
}

// Works on bytes, which is fine for GBK: the second byte of a character is 0x40 or above and is
// never taken for a blank.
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
    // A refused cell has to be reported, so its row must not be skipped as blank, even if its
    // other cells are empty.
    if (!row.Refused.empty())
        return false;
    for (const Gbk& cell : row.Cells)
        if (!Trim(cell.View()).empty())
            return false;
    return true;
}

// The list's own captions must match exactly, while the English ones may differ in case.
int HeaderColumn(std::string_view text)
{
    const RowCells& header = ListHeader();
    for (int c = 0; c < ListColumnCount; ++c)
        if (text == header[static_cast<size_t>(c)].View() || EqualsNoCase(text, EnglishColumnName(c)))
            return c;
    return -1;
}

class Collector {
public:
    explicit Collector(TableRowsResult& result) : result_(result) {}

    // Past the limit a problem is counted but its details are dropped, so a badly broken table
    // cannot grow the list without end.
    void Add(TableProblem problem)
    {
        if (result_.Problems.size() >= static_cast<size_t>(MaxTableProblems)) {
            ++result_.UnlistedProblems;
            return;
        }
        result_.Problems.push_back(std::move(problem));
    }

private:
    TableRowsResult& result_;
};

// One data row: the cells by column, each refused with the reason it is wrong.
class RowReader {
public:
    // Keeps references, so the row, the column map and the collector must outlive it. One reader
    // is made per row, which is how the failed mark starts afresh.
    RowReader(const TableRow& row, const std::vector<int>& cellOfColumn, Collector& problems)
        : row_(row), cellOfColumn_(cellOfColumn), problems_(problems)
    {
    }

    // -1 marks a column that the header does not have. Its field then keeps the value that
    // VarEntry starts with.
    bool Present(Column c) const { return cellOfColumn_[c] >= 0; }

    // The trimmed cell; false when the column is absent or the cell was refused.
    bool Cell(Column c, std::string_view& text)
    {
        const int index = cellOfColumn_[c];
        if (index < 0)
            return false;
        const auto cell = static_cast<size_t>(index);
        // Looked up before the text is touched; the problem carries the offending character
        // instead of the cell.
        for (const auto& [refused, character] : row_.Refused)
            if (refused == cell) {
                problems_.Add({row_.Number, c, TableFault::NotGbk, {}, 0, 0, character});
                failed_ = true;
                return false;
            }
        // A row may have fewer cells than the header; the missing ones read as empty.
        text = cell < row_.Cells.size() ? Trim(row_.Cells[cell].View()) : std::string_view();
        for (const auto& [kept, length] : row_.Long)
            if (kept == cell) {
                Fail(c, TableFault::CellTooLong, text, static_cast<long>(length));
                return false;
            }
        // No text holds one (the editor cannot type them), and a NUL would cut it.
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7F) {
                // The two numbers are the place of the byte, counted from 1 in the trimmed text,
                // and its value.
                Fail(c, TableFault::ControlChar, text, static_cast<long>(i + 1), byte);
                return false;
            }
        }
        // Translated last, so that the problems above quote the cell as it was typed.
        text = FromEnglish(c, text);
        return true;
    }

    // The meaning of the two limits depends on the fault: a byte limit for TooLong, the noted
    // length for CellTooLong, a position and a byte for ControlChar. The row is marked as failed
    // here, so it counts as such even when the collector no longer lists the problem.
    void Fail(Column c, TableFault fault, std::string_view text = {}, long limit = 0, long limit2 = 0)
    {
        failed_ = true;
        problems_.Add({row_.Number, c, fault, Gbk(text), limit, limit2, {}});
    }
    // An address outside the window [start, end], with the address its text stands for.
    void FailRange(std::string_view text, long start, long end, long addr, bool coil)
    {
        failed_ = true;
        TableProblem problem{row_.Number, ColAddr, TableFault::AddrOutOfRange, Gbk(text), start, end, {}};
        problem.Addr = addr;
        problem.Coil = coil;
        problems_.Add(std::move(problem));
    }

    // A text field: refused rather than cut when it is longer than the editor's
    // box takes. False when the cell was refused or is absent.
    bool Text(Column c, int maxBytes, Gbk& target)
    {
        std::string_view text;
        if (!Cell(c, text))
            return false;
        if (text.size() > static_cast<size_t>(maxBytes)) {
            Fail(c, TableFault::TooLong, text, maxBytes);
            return false;
        }
        // An empty cell does overwrite the target, unlike in Flag, where it keeps the default.
        target = Gbk(text);
        return true;
    }

    // The target keeps its value when the column is absent, the cell is empty or the text is not
    // recognised. alsoOn is a second spelling of "on", tried when the first does not fit.
    void Flag(Column c, const Gbk& on, const Gbk& off, int& target, const Gbk* alsoOn = nullptr)
    {
        std::string_view text;
        if (!Cell(c, text) || text.empty())
            return;
        uint8_t value = 0;
        if (ReadFlag(text, on.View(), off.View(), value) || (alsoOn && ReadFlag(text, alsoOn->View(), off.View(), value)))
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

// What the cell readers pass on to the later checks of the same row. AddrCell is a view into the
// row's cell, so a ReadRow must not outlive the table rows.
struct ReadRow {
    VarEntry Entry;
    int32_t Addr = 0;
    // Stays false after a bad type cell; the area and window checks are then skipped, as they
    // would judge the address by a type nobody gave.
    bool TypeKnown = false;
    bool AddrGiven = false;
    bool AreaOk = true;
    std::string_view AddrCell;
    bool NameRead = false;  // the name cell was taken, so it counts for uniqueness
    bool Ok = false;
};

// One reader per column; ReadDataRow calls them in the order their checks need.

void ReadTypeCell(RowReader& in, ReadRow& out)
{
    // An empty cell gets no default here: it is looked up like any other text.
    std::string_view text;
    if (!in.Cell(ColType, text))
        return;
    unsigned code = 0;
    if (ReadType(text, code)) {
        out.Entry.TypeIndex = static_cast<int>(code);
        out.TypeKnown = true;
    } else {
        in.Fail(ColType, TableFault::Unrecognised, text);
    }
}

// In any notation of AddrNotation.h (the table file's own 0X(M)20000 and
// 4X(D)100 among them); its area must be the type's.
void ReadAddrCell(RowReader& in, ReadRow& out)
{
    out.AddrGiven = in.Cell(ColAddr, out.AddrCell);
    if (!out.AddrGiven)
        return;
    const AddrNotation notation = ReadAddrNotation(out.AddrCell);
    out.Entry.AddrText = notation.Number;
    // Type 0 is the coil. A number without an area fits either kind, and with an unknown type
    // there is nothing to compare with.
    if (out.TypeKnown && notation.Area != AddrArea::None
        && (notation.Area == AddrArea::Coil) != (out.Entry.TypeIndex == 0)) {
        in.Fail(ColAddr, TableFault::AreaMismatch, out.AddrCell);
        out.AreaOk = false;
    }
}

void ReadDecimalCell(RowReader& in, ReadRow& out)
{
    std::string_view text;
    if (!in.Cell(ColDecimal, text) || text.empty())
        return;
    int32_t places = 0;
    // An empty cell has already returned with the default; from here on the text must be a whole
    // number from 0 to 15.
    if (TryStrToInt(text, places) && places >= 0 && places <= 15)
        out.Entry.DecimalIndex = places;
    else
        in.Fail(ColDecimal, TableFault::DecimalRange, text);
}

void ReadPartNameCell(RowReader& in, ReadRow& out)
{
    // Without this, an absent column would have the entry's starting text tested as if the table
    // had supplied it.
    if (!in.Present(ColPartName))
        return;
    Gbk part = out.Entry.PartNameText;
    // If Text refuses the cell, part still holds the entry's own text, so the refused one is not
    // reported a second time for its characters.
    in.Text(ColPartName, PartNameMaxBytes, part);
    bool allowed = true;
    // Single bytes are tested, so both halves of a GBK character have to pass.
    for (const char c : part.View())
        allowed = allowed && c != '\b' && PartNameCharAllowed(static_cast<uint8_t>(c));
    if (allowed)
        out.Entry.PartNameText = part;
    else
        in.Fail(ColPartName, TableFault::PartNameChars, part.View());
}

// "5分钟" or "5 min" as the list and the English window show it; empty is the default.
void ReadPeriodCell(RowReader& in, ReadRow& out)
{
    std::string_view text;
    if (!in.Cell(ColPeriod, text))
        return;
    std::string_view period = text;
    // One ending at most is cut off: "5 min" leaves "5". The length is then measured without it,
    // while a problem quotes the whole cell.
    for (const std::string_view minutes : {Minutes.View(), std::string_view(" min")})
        if (period.size() >= minutes.size() && period.substr(period.size() - minutes.size()) == minutes) {
            period.remove_suffix(minutes.size());
            break;
        }
    const Gbk value = text.empty() ? DefaultPeriod : Gbk(period);
    if (value.Size() > static_cast<size_t>(PeriodMaxBytes))
        in.Fail(ColPeriod, TableFault::TooLong, text, PeriodMaxBytes);
    else
        out.Entry.PeriodText = value;
}

// "NULL" is the list's word for a limit not in use. After the scaling flag: with
// scaling on, a limit must be a number.
void ReadScaleCell(RowReader& in, Column c, Gbk& target, const ReadRow& out)
{
    std::string_view text;
    if (!in.Cell(c, text))
        return;
    // "NULL" becomes "0" before the tests, so it also passes as a number when scaling is on.
    const Gbk value = text == Null.View() ? DefaultValue : Gbk(text);
    // The length limit holds in either case; with scaling off, a text that is no number is kept as
    // it stands.
    if (value.Size() > static_cast<size_t>(ScaleMaxBytes))
        in.Fail(c, TableFault::TooLong, text, ScaleMaxBytes);
    else if (out.Entry.MagnifyIndex != 0 && !IsScaleNumber(value))
        in.Fail(c, TableFault::NotNumber, text);
    else
        target = value;
}

void ReadOutTypeCell(RowReader& in, ReadRow& out)
{
    std::string_view text;
    // The cell is fetched here to let "NULL" and an empty cell keep the default, and again inside
    // Flag. A refused cell ends at this first fetch, so its problem is added once.
    if (in.Cell(ColOutType, text) && !text.empty() && text != Null.View())
        in.Flag(ColOutType, Float, Integer, out.Entry.OutTypeIndex);
}

// The editor's own checks: the address an integer in its window, a name.
void CheckEntry(RowReader& in, const Project& project, ReadRow& out)
{
    VarEntry& e = out.Entry;
    // Each condition stands for a fault already reported or a column not present, so the window is
    // checked only for an address that can be judged.
    if (out.AddrGiven && out.AreaOk && out.TypeKnown) {
        // An empty project keeps the table's names out of this check. Whether a name is taken is
        // settled in ParseTableRows, which knows the mode and the other rows.
        static const Project noOtherRecords;
        const DeviceParams& p = project.Params;
        const VarCheck check = CheckVarEntry(e, noOtherRecords, p.PLCVar, p.PLCBVar, -1);
        if (check.Verdict == VarVerdict::AddrNotInteger) {
            in.Fail(ColAddr, TableFault::AddrNotInteger, out.AddrCell);
        } else if (check.Verdict == VarVerdict::AddrOutOfRange) {
            const long start = e.TypeIndex != 0 ? p.PLCVar : p.PLCBVar;
            // Said with the register it means where the text does not show it (40201).
            const std::string_view cell = out.AddrCell;
            // A cell "4X(D)100" ends in its number "100", so -1 is passed and the address is not
            // repeated; any other text gets the address spelled out.
            const bool shown = cell.size() >= e.AddrText.size() && cell.substr(cell.size() - e.AddrText.size()) == e.AddrText;
            // The window is 128 addresses long but stops at 65535: a start of 65500 gives 65500 to
            // 65535, not 65627.
            in.FailRange(cell, start, std::min(start + 127, 0xFFFFL), shown ? -1L : std::stol(e.AddrText), e.TypeIndex == 0);
        }
        out.Addr = check.Addr;
    }
    // NameRead is false after a refused name cell, which therefore does not count as an empty name
    // as well.
    if (out.NameRead && e.VarNameText.Empty())
        in.Fail(ColVarName, TableFault::NameEmpty);
}

ReadRow ReadDataRow(RowReader& in, const Project& project)
{
    ReadRow out;
    VarEntry& e = out.Entry;
    // The type first: the address's area and window depend on it.
    ReadTypeCell(in, out);
    ReadAddrCell(in, out);
    ReadDecimalCell(in, out);
    // True for an empty cell too, which is how CheckEntry comes to report a missing name.
    out.NameRead = in.Text(ColVarName, VarNameMaxBytes, e.VarNameText);
    ReadPartNameCell(in, out);
    in.Text(ColUnit, UnitMaxBytes, e.UnitText);
    in.Flag(ColWrite, ReadWrite, ReadOnly, e.WriteIndex, &CloudReadWrite);
    in.Flag(ColSafe, On, Off, e.SafeIndex);
    in.Flag(ColStore, Stored, NotStored, e.StoreIndex);
    // Has to come before the limits: ReadScaleCell asks for numbers when this flag is set.
    in.Flag(ColMagnify, On, Off, e.MagnifyIndex);
    ReadPeriodCell(in, out);
    Gbk* const limits[4] = {&e.InMinText, &e.InMaxText, &e.OutMinText, &e.OutMaxText};
    for (int i = 0; i < 4; ++i)
        ReadScaleCell(in, ScalingColumns[i], *limits[i], out);
    ReadOutTypeCell(in, out);
    CheckEntry(in, project, out);
    // All the readers have run by now, whatever failed before, so the row's faults are reported
    // together.
    out.Ok = !in.Failed();
    return out;
}

} // namespace

// Gives "" for a column outside the list, such as the -1 of problems that concern the whole table.
// HeaderColumn reads by these names, so renaming one changes which headers are recognised.
const char* EnglishColumnName(int column)
{
    static const char* const names[ListColumnCount] = {
        "Address", "Type", "Decimals", "Name", "Link name", "Unit", "Access", "Safety",
        "Storage", "Period", "Scaling", "In min", "In max", "Out min", "Out max", "Out type"};
    return column >= 0 && column < ListColumnCount ? names[column] : "";
}

// Starts from the list's own texts and replaces those cells that would lose something when read
// back.
RowCells TableRowTexts(const VarRecord& r)
{
    RowCells cells = RowTexts(r);
    // The full address: the modulo 16384 of AddrCaption would turn coil 20000 into 3616.
    cells[ColAddr] = Gbk((r.IsCoil() ? CoilPrefix : RegisterPrefix) + std::to_string(r.Addr()));
    cells[ColWrite] = FlagText(r.Writable(), ReadWrite, ReadOnly);
    cells[ColSafe] = FlagText(r.Safe(), On, Off);
    cells[ColStore] = FlagText(r.Store(), Stored, NotStored);
    cells[ColMagnify] = FlagText(r.Magnify(), On, Off);
    const Gbk period = r.Period();
    // The cell is left empty only when storage is off and the period is "5", which is what
    // ReadPeriodCell makes of an empty cell. A period of "7" is written even with storage off.
    cells[ColPeriod] = r.Store() || period != DefaultPeriod ? period + Minutes : Gbk();
    if (r.Magnify() || r.OutType())
        cells[ColOutType] = FlagText(r.OutType(), Float, Integer);
    // With scaling off, a limit of "0" is written as NULL and any other text as it is;
    // ReadScaleCell turns NULL back into "0".
    if (!r.Magnify()) {
        const Gbk values[4] = {r.InMin(), r.InMax(), r.OutMin(), r.OutMax()};
        for (int i = 0; i < 4; ++i)
            cells[ScalingColumns[i]] = values[i] == DefaultValue ? Null : values[i];
    }
    return cells;
}

bool IsTableHeader(const TableRow& row)
{
    // One known caption is enough, so a header with extra or misspelled columns still counts as
    // one.
    for (const Gbk& cell : row.Cells)
        if (HeaderColumn(Trim(cell.View())) >= 0)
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
    // Without a header, cell i belongs to column i.
    std::iota(cellOfColumn.begin(), cellOfColumn.end(), 0);
    if (withHeader && first < rows.size()) {
        const TableRow& header = rows[first++];
        // With a header its order counts, and columns it does not name stay at -1.
        cellOfColumn.assign(ListColumnCount, -1);
        for (size_t i = 0; i < header.Cells.size(); ++i) {
            const std::string_view text = Trim(header.Cells[i].View());
            const int c = HeaderColumn(text);
            if (c < 0) {
                // An unknown caption is noted but is no fault; an empty one is passed over
                // silently.
                if (!text.empty())
                    result.IgnoredColumns.emplace_back(text);
                continue;
            }
            int& cell = cellOfColumn[static_cast<size_t>(c)];
            // The first column of that name keeps its place.
            if (cell >= 0)
                problems.Add({header.Number, c, TableFault::RepeatedColumn, Gbk(text), 0, 0, {}});
            else
                cell = static_cast<int>(i);
        }
        // These three have to be given by the table; the other columns may be left out and keep
        // their defaults.
        for (const Column required : {ColAddr, ColType, ColVarName})
            if (cellOfColumn[required] < 0)
                problems.Add({header.Number, required, TableFault::MissingColumn, {}, 0, 0, {}});
        // Faults in the header end the reading, since the data rows would be read with an
        // incomplete or doubtful column map.
        if (!result.Ok())
            return result;
    }

    // Names already taken: the kept table's (row 0), then each new row's.
    std::unordered_map<Gbk, int> names;
    // Replacing drops the old records, so their names are free again and they do not count towards
    // the limit.
    const int kept = mode == TableMode::Append ? project.VarCount : 0;
    for (int i = 0; i < kept; ++i)
        names.emplace(project.Record(i).VarName(), 0);

    std::vector<VarRecord> records;
    int dataRows = 0;
    for (size_t i = first; i < rows.size(); ++i) {
        if (IsBlank(rows[i]))
            continue;
        // Counts rows with faults too, so the limit is judged by the size of the table given.
        ++dataRows;
        RowReader in(rows[i], cellOfColumn, problems);
        const ReadRow row = ReadDataRow(in, project);
        const Gbk& name = row.Entry.VarNameText;
        bool unique = true;
        if (row.NameRead && !name.Empty()) {
            // A name is entered even if its row failed elsewhere, so that later repeats are found.
            // emplace keeps the first holder: with one name in rows 3, 5 and 8, both 5 and 8 point
            // to 3. The value 0 means the kept table, so row numbers must not be 0.
            const auto [taken, added] = names.emplace(name, in.Number());
            if (!added) {
                unique = false;
                problems.Add({in.Number(), ColVarName,
                              taken->second == 0 ? TableFault::NameExists : TableFault::NameRepeated, name,
                              taken->second, 0, {}});
            }
        }
        // After the first problem no more records are collected, as none would be handed out; the
        // remaining rows are read for their faults.
        if (row.Ok && unique && result.Ok()) {
            VarRecord record;
            StoreVarEntry(row.Entry, row.Addr, record);
            records.push_back(record);
        }
    }
    if (dataRows == 0)
        problems.Add({0, -1, TableFault::NoRows, {}, 0, 0, {}});
    if (kept + dataRows > MaxVarCount)
        problems.Add({0, -1, TableFault::TooMany, {}, kept + dataRows, 0, {}});
    if (result.Ok())
        result.Records = std::move(records);
    return result;
}

void ApplyTableRows(Project& project, const std::vector<VarRecord>& records, TableMode mode)
{
    // With the count at 0, the insertion below starts at the top of the table; otherwise it goes
    // behind the last record.
    if (mode == TableMode::Replace)
        project.VarCount = 0;
    InsertRecords(project, project.VarCount, records);
}
