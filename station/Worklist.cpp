/*
 * Turns a CSV worklist into device identities and puts one of them into a project. Reading goes
 * from the file's limits to the rows, the header and then each row, which is tried out on a
 * scratch project with the same assignments that are used later for the real one. Problems are
 * collected over the whole sheet, so the user sees them together, but a single one means that no
 * item is returned. The problems list must be empty on entry, as its being empty is the test for
 * success.
 */
#include "Worklist.h"

#include <cstdio>
#include <limits>
#include <map>
#include <memory>

#include "AssignParams.h"
#include "Message.h"
#include "Download.h"
#include "SafeFile.h"
#include "StrictInt.h"
#include "TableFile.h"

namespace {

constexpr int MaxWorklistRows = 100000;
// 32 shifted by 20 bits is 33,554,432 bytes, or 32 MiB.
constexpr uint64_t MaxWorklistBytes = 32u << 20;

// The one place where an item becomes assignments, shared by the trial at import and the real use,
// so both see the same values in the same order.
std::vector<ParamAssignment> Assignments(const WorkItem& item)
{
    std::vector<ParamAssignment> list = {{"DeviceID", item.DeviceID}, {"DeviceKey", item.DeviceKey}};
    for (const auto& [name, value] : item.Settings)
        list.push_back({name, value});
    return list;
}

// What is wrong with a cell's value before it is assigned, or nothing: the
// assignment would cut a text at a control character or refuse a number in
// English.
Message CellProblem(const std::string& name, const std::string& value)
{
    for (const char c : value) {
        // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative and would pass
        // for control characters; the cast keeps them above 0x7F.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", byte);
            return CoreText("含有控制字符 %1", {code});
        }
    }
    int32_t number = 0;
    // Only these names are tested as integers here; other values are left to AssignParams.
    const bool integer = name == "PLCAddr" || name == "PLCVar" || name == "PLCBVar" || name == "UploadTime";
    if (integer && !TryStrToInt(value, number))
        return CoreText("“%1”不是有效的整数", {value});
    return {};
}

// Strips spaces and tabs only, so another control character at a cell's edge survives to be
// reported by CellProblem. For " A1\t" the first kept index is 1 and the last is 2, which gives
// the 2 characters "A1".
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::vector<WorkItem> ParseWorklist(const std::vector<SheetRow>& rows, std::vector<SheetProblem>& problems)
{
    const auto blank = [](const SheetRow& row) {
        for (const std::string& cell : row.Cells)
            if (!Trimmed(cell).empty())
                return false;
        return true;
    };
    size_t first = 0;
    while (first < rows.size() && blank(rows[first]))
        ++first;
    if (first == rows.size()) {
        problems.push_back({0, "", CoreText("工作清单是空的")});
        return {};
    }
    const SheetRow& header = rows[first];
    std::vector<std::string> names;
    int idColumn = -1, keyColumn = -1;
    for (size_t c = 0; c < header.Cells.size(); ++c) {
        const std::string name = Trimmed(header.Cells[c]);
        // Unnamed columns are stored too, so that an index into names is also the cell's index in
        // each row.
        names.push_back(name);
        if (name.empty())
            continue;
        // The added "=" makes the heading an assignment with an empty value, so "UploadTime" is
        // parsed as "UploadTime=" and an unacceptable name is reported once, at the header.
        if (const Result<ParamAssignment> a = ParseAssignment(name + "="); !a)
            problems.push_back({header.Number, name, a.Error()});
        else if (name == "DeviceID")
            idColumn = static_cast<int>(c);
        else if (name == "DeviceKey")
            keyColumn = static_cast<int>(c);
    }
    if (idColumn < 0 || keyColumn < 0)
        problems.push_back({header.Number, "", CoreText("工作清单需要 DeviceID 和 DeviceKey 两列")});
    // Rows are not judged against a faulty header, which would only repeat its problem for each of
    // them.
    if (!problems.empty())
        return {};

    std::vector<WorkItem> items;
    std::map<std::string, int> seen;
    // One scratch project serves all rows; it is reset before each trial so that no value carries
    // over from the row before.
    auto project = std::make_unique<Project>();
    for (size_t r = first + 1; r < rows.size(); ++r) {
        const SheetRow& row = rows[r];
        if (blank(row))
            continue;
        // A cell past the header's columns belongs to no column: the row is misread.
        size_t used = row.Cells.size();
        // Blank cells at the end are harmless. With 3 columns, a row of 5 cells whose last two are
        // blank counts as 3 and passes; with text in the fifth it counts as 5 and is refused.
        while (used > names.size() && Trimmed(row.Cells[used - 1]).empty())
            --used;
        if (used > names.size()) {
            problems.push_back({row.Number, "", CoreText("有 %1 个单元格，表头只有 %2 列",
                                                        {std::to_string(used), std::to_string(names.size())})});
            continue;
        }
        WorkItem item;
        item.Line = row.Number;
        bool refused = false;
        for (size_t c = 0; c < names.size() && !refused; ++c) {
            // A row shorter than the header reads as empty in its missing cells; for DeviceID and
            // DeviceKey that is refused below, for others it leaves the parameter unset.
            const std::string value = c < row.Cells.size() ? Trimmed(row.Cells[c]) : std::string();
            if (const Message problem = names[c].empty() || value.empty() ? Message() : CellProblem(names[c], value);
                !problem.Empty()) {
                problems.push_back({row.Number, names[c], problem});
                refused = true;
            }
            if (static_cast<int>(c) == idColumn)
                item.DeviceID = value;
            else if (static_cast<int>(c) == keyColumn)
                item.DeviceKey = value;
            else if (!names[c].empty() && !value.empty())
                item.Settings.emplace_back(names[c], value);
        }
        if (refused)
            continue;
        if (item.DeviceID.empty()) {
            problems.push_back({row.Number, "DeviceID", CoreText("不能为空")});
            continue;
        }
        if (item.DeviceKey.empty()) {
            problems.push_back({row.Number, "DeviceKey", CoreText("不能为空")});
            continue;
        }
        // The first row stays in the map, so with one DeviceID in rows 2, 5 and 7 both later rows
        // name row 2. The entry is made before the trial, so a repeat is reported even if the
        // first row is then refused.
        if (const auto [at, fresh] = seen.emplace(item.DeviceID, row.Number); !fresh) {
            problems.push_back({row.Number, "DeviceID", CoreText("%1 与第 %2 行重复", {item.DeviceID, std::to_string(at->second)})});
            continue;
        }
        // A cut text would change the identity; a note is a refusal here.
        *project = Project();
        const Result<AssignNotes> notes = AssignParams(*project, Assignments(item));
        if (!notes || !notes->empty()) {
            problems.push_back({row.Number, "", notes ? notes->front() : notes.Error()});
            continue;
        }
        if (const std::optional<FramingProblem> problem = CheckParamTexts(project->Params)) {
            problems.push_back({row.Number, "", FramingProblemText(*project, *problem)});
            continue;
        }
        items.push_back(std::move(item));
    }
    if (problems.empty() && items.empty())
        problems.push_back({0, "", CoreText("工作清单中没有设备")});
    if (!problems.empty())
        return {};
    return items;
}

Result<std::vector<WorkItem>> ReadWorklistFile(const std::string& path, std::vector<SheetProblem>& problems)
{
    // Puts the reason in the list under row 0, meaning the file as a whole, and returns it as the
    // failure too.
    const auto refuse = [&](const Message& why) {
        problems.push_back({0, "", why});
        return Fail(why);
    };
    if (TableFormatOf(path) != TableFormat::Csv)
        return refuse(CoreText("工作清单应为 CSV 文件：%1", {path}));
    const Result<FileHead> read = ReadFileHead(path, MaxWorklistBytes);
    if (!read.Ok() || read->Size > MaxWorklistBytes)
        return refuse(read.Ok() ? CoreText("工作清单文件过大：%1", {path}) : read.Error());
    // The file's size bounds what is kept; the count is judged after.
    const Result<std::vector<SheetRow>> rows = ReadCsvRows(read->Bytes, std::numeric_limits<int>::max());
    if (!rows)
        return refuse(rows.Error());
    // The extra one is the header: 100,001 rows pass and 100,002 do not. Blank rows count here,
    // although parsing skips them.
    if (rows->size() > static_cast<size_t>(MaxWorklistRows) + 1)
        return refuse(CoreText("工作清单超过 %1 行，请分成几个文件导入", {std::to_string(MaxWorklistRows)}));
    std::vector<WorkItem> items = ParseWorklist(*rows, problems);
    if (!problems.empty())
        return Fail(ProblemLine(problems.front()));
    return items;
}

// Changes the project in place. When the text check fails the values are already assigned, so the
// caller must not go on with that project after a failure. Notes from the assignment do not refuse
// the item here, unlike at import.
Result<> ApplyWorkItem(Project& project, const WorkItem& item)
{
    if (const Result<AssignNotes> notes = AssignParams(project, Assignments(item)); !notes)
        return Fail(notes.Error());
    if (const std::optional<FramingProblem> problem = CheckCommandTexts(project))
        return Fail(FramingProblemText(project, *problem));
    return {};
}
