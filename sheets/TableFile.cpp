#include "TableFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QUtf8StringView>
#include <QXmlStreamReader>

#include "Gbk.h"
#include "SafeFile.h"
#include "WorkbookWriter.h"
#include "XlsxModule.h"

namespace {

// A table of 1000 rows is far below this; anything larger is not one.
constexpr size_t MaxTableFileSize = 64u << 20;
constexpr size_t MaxSheetPartSize = 256u << 20;

const char* const Bom = "\xEF\xBB\xBF";

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// ---- CSV ----

char DetectSeparator(std::string_view text)
{
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    const char candidates[] = {',', ';', '\t'};
    char best = ',';
    long bestCount = 0;
    for (const char c : candidates) {
        const long count = std::count(line.begin(), line.end(), c);
        if (count > bestCount) {
            best = c;
            bestCount = count;
        }
    }
    return best;
}

// ---- xlsx ----

// The archive through the module (XlsxModule.h); the texts of refusals are ours.
class ZipReader {
public:
    ZipReader(XlsxLibrary& library, std::string_view bytes) : archive_(library.OpenArchive(bytes, reason_)) {}

    bool Open() const { return archive_ != nullptr; }
    const std::string& Reason() const { return reason_; }

    bool Has(const std::string& name) const { return archive_ && archive_->Has(name); }

    // The entry's bytes; false with a reason when it is missing or damaged.
    bool Read(const std::string& name, QByteArray& out, std::string& reason) const
    {
        std::string bytes, fault;
        switch (archive_->Read(name, MaxSheetPartSize, bytes, fault)) {
        case XlsxArchive::Entry::Read:
            out = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
            return true;
        case XlsxArchive::Entry::Missing:
            reason = "缺少 " + name;
            return false;
        case XlsxArchive::Entry::TooLarge:
            reason = name + " 过大";
            return false;
        case XlsxArchive::Entry::Damaged:
            break;
        }
        reason = name + "：" + fault;
        return false;
    }

private:
    std::string reason_;  // before archive_, which its opening fills
    std::unique_ptr<XlsxArchive> archive_;
};

std::string XmlFault(const QXmlStreamReader& xml, const std::string& part)
{
    return part + " 第 " + std::to_string(xml.lineNumber()) + " 行：" + xml.errorString().toStdString();
}

// A part name from a relationship target: relative to xl/, or absolute.
std::string PartFromTarget(const QString& target)
{
    if (target.startsWith(u'/'))
        return target.mid(1).toStdString();
    return "xl/" + target.toStdString();
}

struct WorkbookParts {
    std::string Sheet = "xl/worksheets/sheet1.xml";
    std::string SharedStrings;
};

bool FindParts(const ZipReader& zip, WorkbookParts& parts, std::string& error)
{
    QByteArray bytes;
    if (!zip.Read("xl/workbook.xml", bytes, error))
        return false;
    QString firstSheetId;
    {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd() && firstSheetId.isEmpty()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id")
                        firstSheetId = a.value().toString();
            }
        }
        if (xml.hasError()) {
            error = XmlFault(xml, "xl/workbook.xml");
            return false;
        }
    }
    if (!zip.Read("xl/_rels/workbook.xml.rels", bytes, error))
        return false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView type = a.value(QLatin1String("Type"));
        if (a.value(QLatin1String("Id")) == firstSheetId)
            parts.Sheet = PartFromTarget(a.value(QLatin1String("Target")).toString());
        else if (type.endsWith(u"/sharedStrings"))
            parts.SharedStrings = PartFromTarget(a.value(QLatin1String("Target")).toString());
    }
    if (xml.hasError()) {
        error = XmlFault(xml, "xl/_rels/workbook.xml.rels");
        return false;
    }
    return true;
}

// The text of a string item (<si> or <is>) the reader stands on: its <t> runs,
// without phonetic runs.
QString ItemText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"t")
                text += xml.readElementText();
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else
                ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

bool ReadSharedStrings(const ZipReader& zip, const std::string& part, std::vector<std::string>& strings,
                       std::string& error)
{
    if (part.empty() || !zip.Has(part))
        return true;
    QByteArray bytes;
    if (!zip.Read(part, bytes, error))
        return false;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.push_back(ItemText(xml).toStdString());
    if (xml.hasError()) {
        error = XmlFault(xml, part);
        return false;
    }
    return true;
}

// "C12" -> column 2 (from 0); -1 when the reference has no letters.
int ColumnOf(QStringView ref)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    return i == 0 || column > 16384 ? -1 : column - 1;
}

// A number as its shortest decimal text without an exponent (100, not 100.0 or
// 1e2), the form the editor takes for a scaling limit.
std::string NumberText(const QString& value)
{
    const QByteArray utf8 = value.trimmed().toUtf8();
    double number = 0;
    const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), number);
    if (error != std::errc() || end != utf8.data() + utf8.size())
        return utf8.toStdString();
    char text[400];  // the longest double in fixed notation has 326 characters
    const auto written = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
    if (written.ec != std::errc())
        return utf8.toStdString();
    return std::string(text, written.ptr);
}

bool ReadSheet(const QByteArray& bytes, const std::string& part, const std::vector<std::string>& shared,
               std::vector<SheetRow>& rows, std::string& error)
{
    QXmlStreamReader xml(bytes);
    SheetRow* row = nullptr;
    int lastRow = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const QXmlStreamAttributes a = xml.attributes();
            const QStringView number = a.value(QLatin1String("r"));
            const int r = number.isEmpty() ? lastRow + 1 : number.toInt();
            if (r <= lastRow) {
                error = part + "：行号 " + std::to_string(r) + " 顺序不对";
                return false;
            }
            lastRow = r;
            row = &rows.emplace_back();
            row->Number = r;
        } else if (xml.name() == u"c" && row) {
            const QXmlStreamAttributes a = xml.attributes();
            const QString type = a.value(QLatin1String("t")).toString();
            int column = ColumnOf(a.value(QLatin1String("r")));
            if (column < 0)
                column = static_cast<int>(row->Cells.size());
            QString value;
            bool inlineText = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                } else if (xml.name() == u"is") {
                    value = ItemText(xml);
                    inlineText = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            std::string text;
            if (type == u"s") {
                bool ok = false;
                const qsizetype index = value.toLongLong(&ok);
                if (!ok || index < 0 || static_cast<size_t>(index) >= shared.size()) {
                    error = part + "：共享字符串 " + value.toStdString() + " 不存在";
                    return false;
                }
                text = shared[static_cast<size_t>(index)];
            } else if (inlineText || type == u"str" || type == u"inlineStr" || type == u"e" || type == u"b") {
                text = value.toStdString();
            } else {
                text = value.isEmpty() ? std::string() : NumberText(value);
            }
            if (row->Cells.size() <= static_cast<size_t>(column))
                row->Cells.resize(static_cast<size_t>(column) + 1);
            row->Cells[static_cast<size_t>(column)] = std::move(text);
        } else if (xml.name() == u"sheetData") {
            row = nullptr;
        }
    }
    if (xml.hasError()) {
        error = XmlFault(xml, part);
        return false;
    }
    return true;
}

// ---- writing ----

bool WriteXlsx(const Project& project, const std::string& path, std::string& error)
{
    WorkbookWriter writer;
    if (!writer.Start(path)) {
        error = "无法启动 xlsx 写入";
        return false;
    }
    writer.WriteRow(0, ListHeader());
    for (int i = 0; i < project.VarCount; ++i)
        writer.WriteRow(i + 1, TableRowTexts(project.VarTable[i]));
    return writer.Save(error);
}

const char* const WrongExtension = "变量表文件必须是 .xlsx 或 .csv 文件";

} // namespace

TableFormat TableFormatOf(const std::string& path)
{
    const std::string extension =
        Lower(std::filesystem::path(std::u8string(path.begin(), path.end())).extension().string());
    if (extension == ".xlsx")
        return TableFormat::Xlsx;
    if (extension == ".csv")
        return TableFormat::Csv;
    return TableFormat::Unknown;
}

std::string TableCsvBytes(const VarRecord* records, int count)
{
    return Bom + DelimitedText(TableCells(records, count, true), ',', "\r\n");
}

bool WriteTableFile(const Project& project, const std::string& path, std::string& error)
{
    switch (TableFormatOf(path)) {
    case TableFormat::Xlsx:
        return WriteXlsx(project, path, error);
    case TableFormat::Csv:
    {
        const FileResult written = ReplaceFileContents(path, TableCsvBytes(project.VarTable.data(), project.VarCount));
        error = written.Reason;
        return written.Ok;
    }
    case TableFormat::Unknown:
        break;
    }
    error = WrongExtension;
    return false;
}

bool ReadTableBytes(const std::string& path, std::string& bytes, std::string& error)
{
    // The size first, so that an oversized file is refused unread.
    uint64_t size = 0;
    FileResult read = ReadFileHead(path, 0, bytes, size);
    if (read.Ok && size <= MaxTableFileSize)
        read = ReadFileHead(path, static_cast<size_t>(size) + 1, bytes, size);
    if (!read.Ok) {
        error = read.Reason;
        return false;
    }
    if (size > MaxTableFileSize) {
        error = "文件过大，不是变量表：" + path;
        return false;
    }
    return true;
}

bool ReadCsvRows(std::string_view bytes, std::vector<SheetRow>& rows, std::string& error)
{
    std::string converted;
    std::string_view text = bytes;
    if (text.substr(0, 3) == Bom) {
        text.remove_prefix(3);
    } else if (!QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8()) {
        converted = GbkToUtf8(bytes);
        text = converted;
    }
    if (!SplitDelimited(text, DetectSeparator(text), rows, error)) {
        error = "CSV 文件已损坏：" + error;
        return false;
    }
    return true;
}

bool ReadXlsxRows(std::string_view bytes, std::vector<SheetRow>& rows, std::string& error)
{
    rows.clear();
    XlsxLibrary* library = XlsxModule();
    if (!library) {
        error = "无法读取 xlsx 文件：找不到 xlsx 模块";
        return false;
    }
    const ZipReader zip(*library, bytes);
    if (!zip.Open()) {
        error = "不是有效的 xlsx 文件（" + zip.Reason() + "）";
        return false;
    }
    WorkbookParts parts;
    std::vector<std::string> shared;
    QByteArray sheet;
    std::string reason;
    if (!FindParts(zip, parts, reason) || !ReadSharedStrings(zip, parts.SharedStrings, shared, reason)
        || !zip.Read(parts.Sheet, sheet, reason) || !ReadSheet(sheet, parts.Sheet, shared, rows, reason)) {
        error = "xlsx 文件已损坏：" + reason;
        return false;
    }
    return true;
}

bool ReadTableFile(const std::string& path, std::vector<SheetRow>& rows, std::string& error)
{
    const TableFormat format = TableFormatOf(path);
    if (format == TableFormat::Unknown) {
        error = WrongExtension;
        return false;
    }
    std::string bytes;
    if (!ReadTableBytes(path, bytes, error))
        return false;
    return format == TableFormat::Xlsx ? ReadXlsxRows(bytes, rows, error) : ReadCsvRows(bytes, rows, error);
}
