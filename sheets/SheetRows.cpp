/*
 * Splits delimited text into rows and turns rows into table records with worded problems.
 * SplitDelimitedPieces feeds libcsv, whose two callbacks share one Splitter that gathers fields
 * into rows until the table is full; SplitDelimited drives it with slices of a string.
 * ParseSheetRows takes such rows, converts their cells to GBK for ParseTableRows and words each
 * fault through Reason. ProblemReport then joins the problems into one message. SheetRow cells are
 * UTF-8 by the time they leave the splitter.
 */
#include "SheetRows.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <csv.h>

#include "Message.h"
#include "Gbk.h"
#include "VarEntry.h"

namespace {

// Compared with a problem's Column: an unrecognised text there sets UnknownType.
constexpr int TypeColumn = 1;

// The cell in GBK, or false with the first character GBK cannot hold.
bool CellToGbk(const std::string& utf8, Gbk& gbk, std::string& refused)
{
    if (IsAscii(utf8)) {
        gbk = Gbk(utf8);
        return true;
    }
    if (Utf8ToGbkExact(utf8, gbk))
        return true;
    // Only a failed conversion gets here, so the slow walk by character is spent on refused cells
    // alone.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested as one character; its halves alone could not be encoded or
        // shown.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, width);
        if (!GbkEncodable(one)) {
            refused = one.toStdString();
            return false;
        }
        i += width;
    }
    // Each character passed alone though the whole text did not; the first one is named so that
    // the refusal is not blank.
    refused = text.left(1).toStdString();
    return false;
}

std::vector<TableRow> ToGbkRows(const std::vector<SheetRow>& rows)
{
    std::vector<TableRow> out(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        // Cells keep their column index, because Long and Refused point at them by it.
        TableRow& row = out[r];
        row.Number = rows[r].Number;
        row.Cells.resize(rows[r].Cells.size());
        row.Long = rows[r].Long;
        row.Wider = rows[r].Wider;
        for (size_t c = 0; c < rows[r].Cells.size(); ++c) {
            std::string refused;
            if (!CellToGbk(rows[r].Cells[c], row.Cells[c], refused))
                row.Refused.emplace_back(c, refused);
        }
    }
    return out;
}

std::string ControlName(unsigned char c)
{
    static const char hex[] = "0123456789ABCDEF";
    // The high four bits pick the first digit and the low four the second: 27 gives hex[1] and
    // hex[11], so 0x1B.
    return std::string("0x") + hex[c >> 4] + hex[c & 15];
}

// A cell in a message: at most its first 40 characters.
std::string Clipped(const std::string& utf8)
{
    constexpr qsizetype Shown = 40;
    // Decoding 400 bytes is enough: a UTF-16 unit takes at most 3 bytes, so they give more than
    // 130 units and the index below stays in range for a longer cell.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(std::min<size_t>(utf8.size(), 400)));
    if (text.size() <= Shown && utf8.size() <= 400)
        return utf8;
    qsizetype cut = Shown;
    // Unit 40 may be the first half of a pair; the cut then moves back to 39 so that no half
    // character is left.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut).toStdString() + "…";
}

// Control characters written out (they are ASCII in GBK too), so that a message
// shows them and a NUL does not end it.
std::string Escaped(const std::string& text)
{
    std::string out;
    // Going byte by byte is sound in GBK: the second byte of a character is 0x40 or above and
    // never 0x7F, so it cannot match a control character.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            out += "\\0";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (byte < 0x20 || byte == 0x7F)
            out += "\\x" + ControlName(byte).substr(2);
        else
            out += c;
    }
    return out;
}

// Control characters are ASCII in GBK too: escaped before the conversion.
std::string Quoted(const Gbk& text)
{
    return "“" + Clipped(GbkToUtf8(Gbk(Escaped(text.Bytes())))) + "”";
}

// Limit and Limit2 change meaning with the fault: the ends of an address range, the other row of a
// repeated name, the byte count of a long cell, or the position and value of a control character.
// A new fault needs its own case here.
Message Reason(const TableProblem& p)
{
    const std::string cell = Quoted(p.Text);
    const std::string limit = std::to_string(p.Limit);
    switch (p.Fault) {
    case TableFault::NotGbk:
        return CoreText("含有 GBK 无法表示的字符“%1”", {p.Character});
    case TableFault::TooLong:
        return CoreText("%1超过 %2 字节（一个汉字占 2 字节）", {cell, limit});
    case TableFault::Unrecognised:
        return CoreText("无法识别%1", {cell});
    case TableFault::AddrNotInteger:
        return p.Text.Empty() ? CoreText("不允许为空") : CoreText("%1不是整数地址", {cell});
    case TableFault::AddrOutOfRange:
        // A negative Addr means there is no coil or register number to show, and the message gives
        // the range only.
        if (p.Addr >= 0 && p.Coil)
            return CoreText("%1（线圈 %2）不在 %3~%4 之内",
                            {Clipped(GbkToUtf8(p.Text)), std::to_string(p.Addr), limit, std::to_string(p.Limit2)});
        if (p.Addr >= 0)
            return CoreText("%1（寄存器 %2）不在 %3~%4 之内",
                            {Clipped(GbkToUtf8(p.Text)), std::to_string(p.Addr), limit, std::to_string(p.Limit2)});
        return CoreText("%1 不在 %2~%3 之内", {Clipped(GbkToUtf8(p.Text)), limit, std::to_string(p.Limit2)});
    case TableFault::AreaMismatch:
        return CoreText("%1 与本地数据类型不符（0X 为位变量，4X 为寄存器）", {Clipped(GbkToUtf8(p.Text))});
    case TableFault::DecimalRange:
        return CoreText("%1不是 0~15 的整数", {cell});
    case TableFault::NameEmpty:
        return CoreText("不允许为空");
    case TableFault::NameExists:
        return CoreText("%1已经存在", {cell});
    case TableFault::NameRepeated:
        return CoreText("%1与第 %2 行重名", {cell, limit});
    case TableFault::PartNameChars:
        return CoreText("%1只能由字母和数字组成", {cell});
    case TableFault::NotNumber:
        return CoreText("%1不是数字（已启用线性换算）", {cell});
    case TableFault::MissingColumn:
        return CoreText("缺少此列");
    case TableFault::RepeatedColumn:
        return CoreText("此列出现了不止一次");
    case TableFault::CellTooLong:
        return CoreText("%1共 %2 字节，过长", {cell, limit});
    case TableFault::ControlChar:
        return CoreText("%1含有控制字符（第 %2 个字节为 %3）",
                        {cell, limit, ControlName(static_cast<unsigned char>(p.Limit2))});
    case TableFault::NoRows:
        return CoreText("表中没有变量行");
    case TableFault::TooMany:
        return CoreText("导入后共有 %1 个变量，超过 1000 个", {limit});
    }
    // Reached only by a fault without a case above; its reason is empty.
    return {};
}

// Keeps each field as it ends, as far as SheetLimits allow; a row break before
// any field is a blank line, except the LF of a CR LF pair. Rows without text
// are counted for the numbering but not kept.
struct Splitter {
    // Belongs to the caller and must outlive the parse.
    std::vector<SheetRow>& rows;
    DelimitedOptions options;
    SheetRow current;
    // Fields ended in the current row, and so the column of the next one; 0 at a row end means a
    // blank line.
    size_t fields = 0;
    bool text = false;
    int number = 0;
    int lastEnd = 0;
    int fullAt = 0;  // the row that found the table full, or 0
    // Empty between fields: PutCell takes its text, and a blank field adds nothing to it.
    CellText cell;

    static void Field(void* data, size_t size, void* self)
    {
        auto* s = static_cast<Splitter*>(self);
        const size_t column = s->fields++;
        const char* bytes = static_cast<const char*>(data);
        if (!bytes)
            size = 0;
        // libcsv runs on to the end of its piece after the table is full; those fields are
        // dropped.
        if (s->fullAt)
            return;
        if (column >= SheetLimits::Columns) {
            if (!s->current.Wider && std::string_view(bytes, size).find_first_not_of(" \t\r\n") != std::string_view::npos)
                s->current.Wider = true;
            return;
        }
        // The apostrophe goes before the text is counted, so it does not use up the cell's byte
        // limit.
        if (s->options.FormulaGuard && size > 1 && bytes[0] == '\'' && NeedsFormulaGuard({bytes, size})) {
            ++bytes;
            --size;
        }
        s->cell.Add(bytes, size);
        if (s->cell.Empty())
            return;
        s->text = true;
        // Read before PutCell, which empties the cell and its counts.
        const size_t length = s->cell.Length();
        PutCell(s->current, column, s->cell);
        if (s->options.Gbk)
            CellFromGbk(s->current, column, length);
    }

    static void Row(int end, void* self)
    {
        auto* s = static_cast<Splitter*>(self);
        const bool empty = s->fields == 0;
        // In "a", CR LF, CR LF, "b", each CR ends a row and each LF is passed over, so the blank
        // line is row 2 and "b" is row 3.
        const bool pairedLf = empty && end == '\n' && s->lastEnd == '\r';
        s->lastEnd = end;
        // An end of -1 comes from csv_fini; without fields there is no last row to count.
        if (pairedLf || (empty && end == -1))
            return;
        // Blank rows count too, so that messages give the row's place in the input. A line break
        // inside quotes starts no new row.
        ++s->number;
        if (s->text && !s->fullAt) {
            if (s->rows.size() >= static_cast<size_t>(s->options.MaxRows)) {
                // With MaxRows at 1001, the 1002nd row with text lands here: its number is kept
                // for the refusal, its cells are not.
                s->fullAt = s->number;
            } else {
                s->current.Number = s->number;
                s->rows.push_back(std::move(s->current));
            }
        }
        // Needed after a dropped row as well as after a move, or its cells and Wider would leak
        // into the next row.
        s->current = SheetRow();
        s->fields = 0;
        s->text = false;
    }
};

// libcsv gathers a field whole before handing it over; a field beyond this is
// refused rather than held.
constexpr size_t MaxFieldBuffer = 4u << 20;

void* BoundedRealloc(void* block, size_t size)
{
    // A null makes libcsv stop with CSV_ENOMEM, which SplitDelimitedPieces words as a cell that is
    // too large. The old block stays valid until csv_free.
    return size > MaxFieldBuffer ? nullptr : std::realloc(block, size);
}

int NoSpace(unsigned char)
{
    return 0;
}

} // namespace

SheetImport ParseSheetRows(const std::vector<SheetRow>& rows, bool withHeader, const Project& project,
                           TableMode mode)
{
    SheetImport out;
    if (withHeader)
        for (const SheetRow& row : rows) {
            if (row.Cells.empty() && !row.Wider)
                continue;
            // Checked on the first row with content only, the header; the break below lets later
            // rows be wider.
            if (row.Wider) {
                out.Problems.push_back({row.Number, {},
                                        CoreText("表头超过 %1 列，其后的列没有读取，请删去不用的列",
                                                 {std::to_string(SheetLimits::Columns)})});
                return out;
            }
            break;
        }
    const TableRowsResult parsed = ParseTableRows(ToGbkRows(rows), withHeader, project, mode);
    // Records are handed on even when there are problems; the caller has to look at both.
    out.Records = parsed.Records;
    out.UnlistedProblems = parsed.UnlistedProblems;
    for (const TableProblem& p : parsed.Problems) {
        out.UnknownType = out.UnknownType || (p.Fault == TableFault::Unrecognised && p.Column == TypeColumn);
        // A negative column gives an empty name, and ProblemLine then leaves the column out.
        out.Problems.push_back(
            {p.Row, p.Column >= 0 ? ListColumnName(p.Column).Utf8 : std::string(), Reason(p)});
    }
    for (const Gbk& header : parsed.IgnoredColumns)
        out.IgnoredColumns.push_back(Clipped(GbkToUtf8(header)));
    return out;
}

// The first row that is not blank decides alone; without one the answer is false.
bool StartsWithHeader(const std::vector<SheetRow>& rows)
{
    for (const SheetRow& row : rows) {
        TableRow gbk;
        bool blank = true;
        for (const std::string& cell : row.Cells) {
            blank = blank && cell.find_first_not_of(" \t\r\n") == std::string::npos;
            gbk.Cells.push_back(Utf8ToGbk(cell));
        }
        if (!blank)
            return IsTableHeader(gbk);
    }
    return false;
}

Message ProblemLine(const SheetProblem& p)
{
    // No row number means that the problem concerns the table as a whole.
    if (p.Row <= 0)
        return p.Reason;
    const std::string row = std::to_string(p.Row);
    // The column by the caption the window shows in its language.
    if (!p.Column.empty())
        return CoreText("第 %1 行，%2：%3", {row, CoreText(p.Column), p.Reason});
    return CoreText("第 %1 行：%2", {row, p.Reason});
}

Message ProblemReport(const SheetImport& import)
{
    Message report;
    const Message lineEnd = Verbatim("\n");
    for (const SheetProblem& p : import.Problems)
        report += ProblemLine(p) + lineEnd;
    if (import.UnlistedProblems > 0)
        report += CoreText("另有 %1 处错误未列出", {std::to_string(import.UnlistedProblems)}) + lineEnd;
    return report;
}

// Expects the cell to hold GBK bytes, already stored by PutCell, and replaces them with UTF-8 in
// place. gbkLength is the cell's full length before any cut.
void CellFromGbk(SheetRow& row, size_t column, size_t gbkLength)
{
    std::string& text = row.Cells[column];
    text = GbkToUtf8(Gbk(text));
    // Its UTF-8 may be half as long again: held to the same limit.
    if (text.size() <= SheetLimits::CellBytes)
        return;
    CellText head;
    // One byte over the limit makes CellText treat it as long, so Take cuts at a character's
    // start. 100 Chinese characters are 200 bytes in GBK but 300 in UTF-8: 256 are kept, the last
    // one a lone lead byte, and 255 remain, 85 characters.
    head.Add(text.data(), SheetLimits::CellBytes + 1);
    text = head.Take();
    // PutCell has already noted a cell that was too long in GBK; a second entry would repeat it.
    for (const auto& [cell, length] : row.Long)
        if (cell == column)
            return;
    row.Long.emplace_back(column, gbkLength);
}

Result<std::vector<SheetRow>> SplitDelimited(std::string_view text, char delimiter, DelimitedOptions options)
{
    constexpr size_t Piece = 1u << 20;
    size_t at = 0;
    return SplitDelimitedPieces(
        [&text, &at](std::string_view& piece) {
            if (at >= text.size())
                return false;
            piece = text.substr(at, Piece);
            // The last piece may be shorter, so the position moves by what was taken: 2.5 MiB goes
            // out as 1, 1 and 0.5. Empty text gives no piece.
            at += piece.size();
            return true;
        },
        delimiter, options);
}

Result<std::vector<SheetRow>> SplitDelimitedPieces(const std::function<bool(std::string_view&)>& next,
                                                   char delimiter, DelimitedOptions options)
{
    csv_parser parser;
    // The strict options turn a stray or unclosed quote into an error instead of data.
    // CSV_REPALL_NL reports blank lines too, which the row numbers depend on.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
        return Fail(CoreText("无法启动 CSV 读取"));
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    // Blanks are kept as they stand; the table trims its cells itself.
    csv_set_space_func(&parser, NoSpace);
    csv_set_realloc_func(&parser, BoundedRealloc);
    csv_set_blk_size(&parser, 64 * 1024);
    std::vector<SheetRow> rows;
    // The values follow the order of Splitter's members; a member added there needs its place
    // here.
    Splitter splitter{rows, options, {}, 0, false, 0, 0, 0, {}};
    // In pieces, so that a table found full ends the reading there.
    bool parsed = true;
    std::string_view piece;
    // A count short of the piece means that libcsv stopped at an error.
    while (parsed && !splitter.fullAt && next(piece))
        parsed = csv_parse(&parser, piece.data(), piece.size(), Splitter::Field, Splitter::Row, &splitter)
            == piece.size();
    // Hands over a last row that has no line break, which may itself find the table full, so
    // fullAt is tested again below.
    if (parsed && !splitter.fullAt)
        parsed = csv_fini(&parser, Splitter::Field, Splitter::Row, &splitter) == 0;
    Message refused;
    // Tested first, because an error later in the same piece matters less than the full table. The
    // other messages add 1 to number, since the faulty row has not ended and is not yet counted.
    if (splitter.fullAt)
        refused = TooManyRowsReason(splitter.fullAt);
    else if (!parsed && csv_error(&parser) == CSV_ENOMEM)
        refused = CoreText("第 %1 行有超过 4 MB 的单元格", {std::to_string(splitter.number + 1)});
    else if (!parsed && options.File)
        refused = CoreText("CSV 文件已损坏：第 %1 行的引号不成对", {std::to_string(splitter.number + 1)});
    else if (!parsed)
        refused = CoreText("第 %1 行的引号不成对", {std::to_string(splitter.number + 1)});
    csv_free(&parser);
    if (!refused.Empty())
        return Fail(refused);
    return rows;
}
