#include "TableFile.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <memory>

#include <QFile>
#include <QStringDecoder>
#include <QUtf8StringView>

#include "Message.h"
#include "SafeFile.h"
#include "SheetReader.h"

// Reading the table files (Qt for the file's pieces and the UTF-8 check).
namespace {

// A table of 1000 rows is far below this; anything larger is not one.
constexpr size_t MaxTableFileSize = 64u << 20;

// ---- CSV ----

// The separator of the header line, the first that holds more than blanks and
// separators: comma, semicolon or tab, whichever it holds most.
char DetectSeparator(std::string_view text)
{
    std::string_view line;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        line = text.substr(0, end);
        if (line.find_first_not_of(" \t,;") != std::string_view::npos)
            break;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = {};
    }
    const char candidates[] = {',', ';', '\t'};
    char best = ',';
    std::ptrdiff_t bestCount = 0;
    for (const char c : candidates) {
        const std::ptrdiff_t count = std::count(line.begin(), line.end(), c);
        if (count > bestCount) {
            best = c;
            bestCount = count;
        }
    }
    return best;
}

// A byte-order mark of UTF-16, which no reader here takes.
Result<> RefuseUtf16(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return Fail(CoreText("不支持 UTF-16 编码，请另存为 UTF-8"));
    return {};
}

} // namespace

Result<std::vector<SheetRow>> ReadCsvRows(std::string_view bytes, int maxRows)
{
    std::string_view text = bytes;
    DelimitedOptions options;
    options.FormulaGuard = true;
    options.File = true;
    options.MaxRows = maxRows;
    if (Result<> encoding = RefuseUtf16(text); !encoding)
        return Fail(encoding.Error());
    if (text.substr(0, 3) == Utf8Bom)
        text.remove_prefix(3);
    else
        options.Gbk = !QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
    return SplitDelimited(text, DetectSeparator(text), options);
}

namespace {

constexpr size_t CsvPiece = 1u << 20;

// At most limit bytes from the start of the file, once it is known to be a
// regular file within the size no table file reaches.
Result<FileHead> ReadTableHead(const std::string& path, size_t limit)
{
    Result<FileHead> read = ReadFileHead(path, limit);
    if (read && read->Size > MaxTableFileSize)
        return Fail(CoreText("文件过大，不是变量表：%1", {path}));
    return read;
}

// A CSV file larger than one piece is read piece by piece, so that memory
// follows the rows kept rather than the file. Whether it is GBK is known only
// at its end: the cells are kept as they are and converted then.
Result<std::vector<SheetRow>> ReadCsvFile(const std::string& path)
{
    const Result<FileHead> read = ReadTableHead(path, CsvPiece);
    if (!read)
        return Fail(read.Error());
    const std::string& head = read->Bytes;
    if (read->Size <= head.size())
        return ReadCsvRows(head);
    if (Result<> encoding = RefuseUtf16(head); !encoding)
        return Fail(encoding.Error());
    const bool bom = head.substr(0, 3) == Utf8Bom;
    const char separator = DetectSeparator(std::string_view(head).substr(bom ? 3 : 0));
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(CoreText("无法打开文件 %1：%2", {path, file.errorString().toStdString()}));
    QStringDecoder utf8(QStringDecoder::Utf8);
    std::string piece;
    bool first = true, failed = false;
    const auto next = [&](std::string_view& out) {
        piece.resize(CsvPiece);
        const qint64 got = file.read(piece.data(), static_cast<qint64>(piece.size()));
        if (got <= 0) {
            failed = got < 0;
            return false;
        }
        piece.resize(static_cast<size_t>(got));
        out = piece;
        if (first && bom)
            out.remove_prefix(std::min<size_t>(3, out.size()));
        else if (!bom) {
            // Decoded only to learn whether it is UTF-8, across the pieces' seams.
            const QString decoded = utf8.decode(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
        }
        first = false;
        return true;
    };
    DelimitedOptions options;
    options.FormulaGuard = true;
    options.File = true;
    Result<std::vector<SheetRow>> rows = SplitDelimitedPieces(next, separator, options);
    if (!rows)
        return rows;
    if (failed)
        return Fail(CoreText("读取文件 %1 失败：%2", {path, file.errorString().toStdString()}));
    if (!bom && utf8.hasError())
        for (SheetRow& row : *rows)
            for (size_t c = 0; c < row.Cells.size(); ++c)
                if (!row.Cells[c].empty())
                    CellFromGbk(row, c, row.Cells[c].size());
    return rows;
}

} // namespace

Result<std::vector<SheetRow>> ReadXlsxRows(std::string_view bytes)
{
    return ReadFirstSheet(bytes);
}

Result<std::vector<SheetRow>> ReadTableFile(const std::string& path)
{
    const TableFormat format = TableFormatOf(path);
    if (format == TableFormat::Unknown)
        return Fail(WrongTableExtension());
    if (format == TableFormat::Csv)
        return ReadCsvFile(path);
    // A regular file within the size limit, which the reader then reads as it
    // needs, so that the file is never held whole.
    if (const Result<FileHead> read = ReadTableHead(path, 0); !read)
        return Fail(read.Error());
    return ReadFirstSheetOfFile(path);
}
