#include "WorkbookWriter.h"

#include <memory>
#include <optional>

#include "Message.h"
#include "GbkText.h"
#include "QuietStderr.h"
#include "SafeFile.h"
#include "XlsxModule.h"

namespace {

// Wide enough for the header; GBK bytes are close to display columns.
double ColumnWidth(const Gbk& header)
{
    const double width = static_cast<double>(header.Size()) + 2;
    return width < 10 ? 10 : width;
}

} // namespace

struct WorkbookWriter::Impl {
    // From the start of a book to its end: one redirection for the whole
    // workbook, not a few system calls for every row.
    std::optional<QuietStderr> quiet;
    std::unique_ptr<XlsxBook> book;
    std::string path;
    std::string cellError;
};

WorkbookWriter::WorkbookWriter() : impl_(new Impl) {}

WorkbookWriter::~WorkbookWriter()
{
    Discard();
    delete impl_;
}

bool WorkbookWriter::Start(const std::string& path, bool streamed)
{
    Discard();
    impl_->path = path;
    impl_->cellError.clear();
    // No module, no writer: the same failure as a library that cannot start.
    XlsxWriterLibrary* library = XlsxWriterModule();
    if (!library)
        return false;
    // Nothing touches the target's folder before Save, which names the file it
    // really writes.
    impl_->quiet.emplace();
    impl_->book = library->NewBook(path, streamed);
    if (!impl_->book)
        impl_->quiet.reset();
    return impl_->book != nullptr;
}

void WorkbookWriter::WriteRow(int row, std::span<const Gbk> cells)
{
    if (!impl_->book)
        return;
    for (size_t column = 0; column < cells.size(); ++column) {
        const int col = static_cast<int>(column);
        if (row == 0)
            impl_->book->SetColumnWidth(col, ColumnWidth(cells[column]));
        // Always a string cell, whatever the text looks like; libxlsxwriter
        // leaves an empty text out, which reads back as an empty cell.
        std::string error = impl_->book->WriteString(row, col, GbkToUtf8(cells[column]));
        if (!error.empty() && impl_->cellError.empty())
            impl_->cellError = std::move(error);
    }
}

bool WorkbookWriter::Save(Message& error)
{
    if (!impl_->book) {
        error = CoreText("工作簿没有开始");
        return false;
    }
    if (!impl_->cellError.empty()) {
        error = CoreText("单元格写不进工作簿：%1", {impl_->cellError});
        Discard();
        return false;
    }

    // The temporary is claimed and checked by the file layer, so a file of that
    // name that is not ours is never overwritten or removed.
    PendingFile pending;
    if (const FileResult begun = pending.Begin(impl_->path); !begun.Ok) {
        error = begun.Reason;
        Discard();
        return false;
    }
    // The library's own complaints name the temporary; the reason comes back in
    // our words instead.
    const std::string closed = impl_->book->Write(pending.TempPath());
    impl_->book.reset();
    impl_->quiet.reset();
    if (!closed.empty()) {
        error = CoreText("写入文件 %1 失败：%2", {impl_->path, closed});
        return false;
    }
    if (const FileResult committed = pending.Commit(); !committed.Ok) {
        error = committed.Reason;
        return false;
    }
    return true;
}

void WorkbookWriter::Discard()
{
    impl_->book.reset();
    impl_->quiet.reset();
}
