// The first worksheet of a workbook, read in one pass per part with expat
// straight from libzip's stream. What is kept follows SheetLimits: the rows
// with text, their first columns, the heads of long cells, and of the shared
// strings only those the kept cells use.
#include "SheetReader.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include <expat.h>
#include <zip.h>

namespace {

// A part of a table's workbook is far below this; anything larger is not one.
// It also bounds the time: expat takes about a second for this many bytes of
// the densest XML (empty elements one after the other).
constexpr size_t MaxPartBytes = 64u << 20;
// The last row and column a spreadsheet has (XFD1048576).
constexpr long MaxRowNumber = 1048576;
constexpr size_t MaxColumnNumber = 16384;

// The name without its namespace prefix: "x:row" and "row" are one element.
std::string_view Local(const XML_Char* name)
{
    const char* local = name;
    const char* end = name;
    for (; *end; ++end)
        if (*end == ':')
            local = end + 1;
    return {local, static_cast<size_t>(end - local)};
}

const XML_Char* Attribute(const XML_Char** attributes, std::string_view local)
{
    for (; *attributes; attributes += 2)
        if (Local(attributes[0]) == local)
            return attributes[1];
    return nullptr;
}

// At most the first 40 bytes of a text from the file, for a message.
std::string Shown(std::string_view text)
{
    return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 40)) + "…";
}

// A whole number of decimal digits, saturated at limit; false for anything else.
bool Digits(std::string_view text, long limit, long& value)
{
    if (text.empty())
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = std::min(limit, value * 10 + (c - '0'));
    }
    return true;
}

// One parse of one part; a handler ends it early with Stop, with a reason for
// a refusal or without one when nothing more is needed.
struct Reader {
    XML_Parser parser = nullptr;
    Message fault;
    bool stopped = false;

    void Stop(Message reason = {})
    {
        if (stopped)
            return;
        stopped = true;
        fault = std::move(reason);
        XML_StopParser(parser, XML_FALSE);
    }
};

void RefuseDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    static_cast<Reader*>(self)->Stop(CoreText("含有文档类型定义"));
}

// Streams the part through a parser with the reader's handlers; a failure
// when the part is missing, damaged, too large or refused.
Result<> ParsePart(zip_t* zip, const std::string& name, Reader& reader, XML_StartElementHandler start,
                   XML_EndElementHandler end, XML_CharacterDataHandler text)
{
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
    if (index < 0)
        return Fail(CoreText("缺少 %1", {name}));
    // The size the archive gives is also all that libzip hands out of the entry.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > MaxPartBytes)
        return Fail(CoreText("%1 过大", {name}));
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return Fail(CoreText("%1：%2", {name, zip_strerror(zip)}));
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                                         XML_ParserFree);
    reader.parser = parser.get();
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), start, end);
    XML_SetCharacterDataHandler(parser.get(), text);
    XML_SetStartDoctypeDeclHandler(parser.get(), RefuseDoctype);

    Result<> parsed;
    size_t total = 0;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            parsed = Fail(CoreText("%1：%2", {name, zip_file_strerror(file)}));
            break;
        }
        total += static_cast<size_t>(got);
        if (total > MaxPartBytes) {
            parsed = Fail(CoreText("%1 过大", {name}));
            break;
        }
        if (XML_Parse(parser.get(), buffer, static_cast<int>(got), got == 0) == XML_STATUS_ERROR) {
            if (!reader.stopped)
                parsed = Fail(CoreText("%1 第 %2 行：%3",
                                       {name, std::to_string(XML_GetCurrentLineNumber(parser.get())),
                                        XML_ErrorString(XML_GetErrorCode(parser.get()))}));
            else if (!reader.fault.Empty())
                parsed = Fail(CoreText("%1：%2", {name, reader.fault}));
            break;
        }
        if (got == 0)
            break;
    }
    zip_fclose(file);
    return parsed;
}

// ---- workbook.xml and its relationships: which part is the first sheet ----

struct WorkbookReader : Reader {
    std::string firstSheetId;

    static void Start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto* r = static_cast<WorkbookReader*>(self);
        if (Local(name) != "sheet")
            return;
        if (const XML_Char* id = Attribute(attributes, "id"))
            r->firstSheetId = id;
        r->Stop();
    }
};

// A part name from a relationship target: relative to xl/, or absolute.
std::string PartFromTarget(std::string_view target)
{
    if (!target.empty() && target.front() == '/')
        return std::string(target.substr(1));
    return "xl/" + std::string(target);
}

struct RelationsReader : Reader {
    std::string sheetId;
    std::string sheet = "xl/worksheets/sheet1.xml";
    std::string sharedStrings;

    static void Start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto* r = static_cast<RelationsReader*>(self);
        if (Local(name) != "Relationship")
            return;
        const XML_Char* id = Attribute(attributes, "Id");
        const XML_Char* type = Attribute(attributes, "Type");
        const XML_Char* target = Attribute(attributes, "Target");
        if (!target)
            return;
        const std::string_view t = type ? type : "";
        const std::string_view suffix = "/sharedStrings";
        if (id && id == r->sheetId)
            r->sheet = PartFromTarget(target);
        else if (t.size() >= suffix.size() && t.substr(t.size() - suffix.size()) == suffix)
            r->sharedStrings = PartFromTarget(target);
    }
};

// ---- the sheet ----

// A number as its shortest decimal text without an exponent (100, not 100.0 or
// 1e2), the form the editor takes for a scaling limit.
std::string NumberText(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return text;
    char fixed[400];  // the longest double in fixed notation has 326 characters
    const auto written = std::to_chars(fixed, fixed + sizeof fixed, number, std::chars_format::fixed);
    // A number too long for a cell (1e300) stays as it was written.
    if (written.ec != std::errc() || static_cast<size_t>(written.ptr - fixed) > SheetLimits::CellBytes)
        return text;
    return std::string(fixed, written.ptr);
}

struct SharedUse {
    size_t Row;  // index into the rows kept
    size_t Column;
    long Index;
};

struct SheetReader : Reader {
    std::vector<SheetRow>& rows;
    std::vector<SharedUse> shared;
    size_t sharedInRow = 0;  // uses of the current row, at the end of shared

    bool inData = false;
    bool inRow = false;
    long lastRow = 0;
    SheetRow current;
    bool rowText = false;
    int fullAt = 0;  // the row that found the table full

    bool inCell = false;
    bool keepCell = false;
    size_t column = 0;     // of the cell, from 0
    size_t lastColumn = 0;  // of the row's last cell, from 1
    std::string type;
    bool inlineText = false;
    bool farText = false;  // a skipped cell holds text
    int depthV = 0, depthIs = 0, depthT = 0, depthPhonetic = 0;
    CellText value;

    explicit SheetReader(std::vector<SheetRow>& out) : rows(out) {}

    bool Gathering() const
    {
        return depthV > 0 || (depthIs > 0 && depthT > 0 && depthPhonetic == 0);
    }

    void StartRow(const XML_Char** attributes)
    {
        long number = lastRow + 1;
        if (const XML_Char* r = Attribute(attributes, "r")) {
            if (!Digits(r, MaxRowNumber + 1, number) || number < 1 || number > MaxRowNumber)
                return Stop(CoreText("行号 %1 不对", {Shown(r)}));
            if (number <= lastRow)
                return Stop(CoreText("行号 %1 顺序不对", {std::to_string(number)}));
        } else if (number > MaxRowNumber) {
            return Stop(CoreText("行数超过 %1", {std::to_string(MaxRowNumber)}));
        }
        lastRow = number;
        if (inRow)
            shared.resize(sharedInRow);  // the uses of a row that never ended
        inRow = true;
        current = SheetRow();
        current.Number = static_cast<int>(number);
        rowText = false;
        lastColumn = 0;
        sharedInRow = shared.size();
    }

    // A cell given twice in a row keeps the last one: the earlier's shared
    // string use goes, so that a row holds at most one per column.
    void ClearColumn()
    {
        const auto first = shared.begin() + static_cast<std::ptrdiff_t>(sharedInRow);
        shared.erase(std::remove_if(first, shared.end(), [this](const SharedUse& use) { return use.Column == column; }),
                     shared.end());
    }

    void EndRow()
    {
        inRow = false;
        if (!rowText)
            return;
        if (rows.size() >= static_cast<size_t>(SheetLimits::Rows)) {
            fullAt = current.Number;
            return Stop(Verbatim("full"));
        }
        for (size_t i = sharedInRow; i < shared.size(); ++i)
            shared[i].Row = rows.size();
        rows.push_back(std::move(current));
    }

    void StartCell(const XML_Char** attributes)
    {
        inCell = true;
        size_t number = 0;  // from 1; saturated past the last column
        const XML_Char* r = Attribute(attributes, "r");
        for (; r && *r; ++r) {
            const char c = *r;
            const int letter = c >= 'A' && c <= 'Z' ? c - 'A' + 1 : c >= 'a' && c <= 'z' ? c - 'a' + 1 : 0;
            if (!letter)
                break;
            number = std::min(MaxColumnNumber + 1, number * 26 + static_cast<size_t>(letter));
        }
        if (number == 0)
            number = std::min(MaxColumnNumber + 1, lastColumn + 1);
        lastColumn = number;
        column = number - 1;
        keepCell = column < SheetLimits::Columns;
        const XML_Char* t = Attribute(attributes, "t");
        type = t ? Shown(t) : std::string();
        inlineText = false;
        farText = false;
        depthV = depthIs = depthT = depthPhonetic = 0;
        value.Clear();
    }

    void EndCell()
    {
        inCell = false;
        if (!keepCell) {
            if (farText) {
                current.Wider = true;
                rowText = true;
            }
            return;
        }
        if (type == "s") {
            long index = 0;
            std::string text = value.Take();
            if (!Digits(text, 0x7FFFFFFFL, index))
                return Stop(CoreText("共享字符串 %1 不存在", {Shown(text)}));
            ClearColumn();
            shared.push_back({0, column, index});
            rowText = true;
            return;
        }
        if (value.Empty())
            return;
        rowText = true;
        ClearColumn();
        if (inlineText || type == "str" || type == "inlineStr" || type == "e" || type == "b") {
            PutCell(current, column, value);
        } else {
            const bool isLong = value.Long();
            const size_t length = value.Length();
            CellText number;
            const std::string text = isLong ? value.Take() : NumberText(value.Take());
            number.Add(text.data(), text.size());
            PutCell(current, column, number);  // the head of a long one is no longer long by itself
            if (isLong)
                current.Long.emplace_back(column, length);
        }
    }

    static void Start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto* r = static_cast<SheetReader*>(self);
        const std::string_view n = Local(name);
        if (n == "sheetData")
            r->inData = true;
        else if (n == "row" && r->inData)
            r->StartRow(attributes);
        else if (n == "c" && r->inRow)
            r->StartCell(attributes);
        else if (!r->inCell)
            return;
        else if (n == "v")
            ++r->depthV;
        else if (n == "is") {
            ++r->depthIs;
            r->inlineText = true;
        } else if (n == "t")
            ++r->depthT;
        else if (n == "rPh")
            ++r->depthPhonetic;
    }

    static void End(void* self, const XML_Char* name)
    {
        auto* r = static_cast<SheetReader*>(self);
        const std::string_view n = Local(name);
        if (n == "sheetData")
            r->inData = false;
        else if (n == "row" && r->inRow)
            r->EndRow();
        else if (n == "c" && r->inCell)
            r->EndCell();
        else if (!r->inCell)
            return;
        else if (n == "v")
            --r->depthV;
        else if (n == "is")
            --r->depthIs;
        else if (n == "t")
            --r->depthT;
        else if (n == "rPh")
            --r->depthPhonetic;
    }

    static void Text(void* self, const XML_Char* text, int size)
    {
        auto* r = static_cast<SheetReader*>(self);
        if (!r->inCell || !r->Gathering())
            return;
        if (r->keepCell)
            r->value.Add(text, static_cast<size_t>(size));
        else if (!r->farText)
            r->farText = std::string_view(text, static_cast<size_t>(size)).find_first_not_of(" \t\r\n")
                != std::string_view::npos;
    }
};

// ---- the shared strings the kept cells use ----

struct SharedText {
    std::string Head;
    size_t Length = 0;
    bool Long = false;
};

struct SharedStringsReader : Reader {
    const std::vector<long>& wanted;  // ascending, no repeats
    std::vector<SharedText> texts;    // one per wanted index, as far as found
    long index = -1;                  // of the current item
    bool collecting = false;
    int depthT = 0, depthPhonetic = 0;
    CellText text;

    explicit SharedStringsReader(const std::vector<long>& w) : wanted(w) {}

    static void Start(void* self, const XML_Char* name, const XML_Char**)
    {
        auto* r = static_cast<SharedStringsReader*>(self);
        const std::string_view n = Local(name);
        if (n == "si") {
            ++r->index;
            r->collecting = r->texts.size() < r->wanted.size() && r->wanted[r->texts.size()] == r->index;
            r->text.Clear();
        } else if (n == "t") {
            ++r->depthT;
        } else if (n == "rPh") {
            ++r->depthPhonetic;
        }
    }

    static void End(void* self, const XML_Char* name)
    {
        auto* r = static_cast<SharedStringsReader*>(self);
        const std::string_view n = Local(name);
        if (n == "si" && r->collecting) {
            r->collecting = false;
            SharedText& kept = r->texts.emplace_back();
            kept.Long = r->text.Long();
            kept.Length = r->text.Length();
            kept.Head = r->text.Take();
            if (r->texts.size() == r->wanted.size())
                r->Stop();  // the rest is of no use
        } else if (n == "t") {
            --r->depthT;
        } else if (n == "rPh") {
            --r->depthPhonetic;
        }
    }

    static void Text(void* self, const XML_Char* data, int size)
    {
        auto* r = static_cast<SharedStringsReader*>(self);
        if (r->collecting && r->depthT > 0 && r->depthPhonetic == 0)
            r->text.Add(data, static_cast<size_t>(size));
    }
};

// Puts the shared strings the uses name into the rows.
Result<> FillSharedStrings(zip_t* zip, const std::string& part, std::vector<SheetRow>& rows,
                           const std::vector<SharedUse>& uses)
{
    if (uses.empty())
        return {};
    std::vector<long> wanted;
    wanted.reserve(uses.size());
    for (const SharedUse& use : uses)
        wanted.push_back(use.Index);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    SharedStringsReader reader(wanted);
    if (part.empty() || zip_name_locate(zip, part.c_str(), 0) < 0)
        return Fail(CoreText("共享字符串 %1 不存在", {std::to_string(wanted.front())}));
    if (Result<> parsed = ParsePart(zip, part, reader, SharedStringsReader::Start, SharedStringsReader::End,
                                    SharedStringsReader::Text);
        !parsed)
        return parsed;
    if (reader.texts.size() < wanted.size())
        return Fail(CoreText("%1：共享字符串 %2 不存在", {part, std::to_string(wanted[reader.texts.size()])}));
    for (const SharedUse& use : uses) {
        const size_t k = static_cast<size_t>(std::lower_bound(wanted.begin(), wanted.end(), use.Index) - wanted.begin());
        const SharedText& text = reader.texts[k];
        SheetRow& row = rows[use.Row];
        std::erase_if(row.Long, [&use](const std::pair<size_t, size_t>& cell) { return cell.first == use.Column; });
        if (row.Cells.size() <= use.Column) {
            if (text.Head.empty())
                continue;
            row.Cells.resize(use.Column + 1);
        }
        row.Cells[use.Column] = text.Head;
        if (text.Long)
            row.Long.emplace_back(use.Column, text.Length);
    }
    return {};
}

} // namespace

namespace {

Result<std::vector<SheetRow>> ReadSheetOf(zip_t* zip)
{
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip, zip_discard);

    std::vector<SheetRow> rows;
    WorkbookReader workbook;
    RelationsReader relations;
    SheetReader sheet(rows);
    Result<> read = ParsePart(zip, "xl/workbook.xml", workbook, WorkbookReader::Start, nullptr, nullptr);
    if (read) {
        relations.sheetId = workbook.firstSheetId;
        read = ParsePart(zip, "xl/_rels/workbook.xml.rels", relations, RelationsReader::Start, nullptr, nullptr);
    }
    if (read)
        read = ParsePart(zip, relations.sheet, sheet, SheetReader::Start, SheetReader::End, SheetReader::Text);
    if (read)
        read = FillSharedStrings(zip, relations.sharedStrings, rows, sheet.shared);
    if (read)
        return rows;
    // The row limit is the table's refusal, not damage.
    return Fail(sheet.fullAt ? TooManyRowsReason(sheet.fullAt) : CoreText("xlsx 文件已损坏：%1", {read.Error()}));
}

// The archive opened from a source, or the reason it is none.
Result<zip_t*> OpenArchive(zip_source_t* source, zip_error_t& zipError)
{
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
    if (source && !zip)
        zip_source_free(source);
    Result<zip_t*> opened = zip;
    if (!zip)
        opened = Fail(CoreText("不是有效的 xlsx 文件（%1）", {zip_error_strerror(&zipError)}));
    zip_error_fini(&zipError);
    return opened;
}

} // namespace

Result<std::vector<SheetRow>> ReadFirstSheet(std::string_view bytes)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    const Result<zip_t*> zip = OpenArchive(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError), zipError);
    if (!zip)
        return Fail(zip.Error());
    return ReadSheetOf(*zip);
}

Result<std::vector<SheetRow>> ReadFirstSheetOfFile(const std::string& path)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    const Result<zip_t*> zip = OpenArchive(zip_source_file_create(path.c_str(), 0, -1, &zipError), zipError);
    if (!zip)
        return Fail(zip.Error());
    return ReadSheetOf(*zip);
}
