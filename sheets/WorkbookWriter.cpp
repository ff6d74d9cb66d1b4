#include "WorkbookWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <xlsxwriter.h>

#include "Message.h"
#include "GbkText.h"
#include "QuietStderr.h"
#include "SafeFile.h"

namespace {

// Wide enough for the header; GBK bytes are close to display columns.
double ColumnWidth(const Gbk& header)
{
    const double width = static_cast<double>(header.Size()) + 2;
    return width < 10 ? 10 : width;
}

// Writes the workbook under path, which may differ from the name it was made
// with; a failure gives the system's reason when it gave one. Either way the
// workbook is freed.
Result<> CloseWorkbook(lxw_workbook* workbook, const std::string& path)
{
    // The workbook keeps the name it was made with; the file goes where asked.
    char* name = static_cast<char*>(std::malloc(path.size() + 1));
    if (!name) {
        lxw_workbook_free(workbook);
        return Fail(Verbatim("out of memory"));
    }
    std::memcpy(name, path.c_str(), path.size() + 1);
    std::free(workbook->filename);
    workbook->filename = name;
    // workbook_close frees the workbook whatever it returns.
    errno = 0;
    const lxw_error closed = workbook_close(workbook);
    const int reason = errno;
    if (!closed)
        return {};
    // The system's reason says more than the library's, which names its zip step.
    return Fail(Verbatim(reason ? std::strerror(reason) : lxw_strerror(closed)));
}

} // namespace

struct WorkbookWriter::Impl {
    // From the start of a book to its end: one redirection for the whole
    // workbook, not a few system calls for every row.
    std::optional<QuietStderr> quiet;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::string path;
    std::string cellError;
};

WorkbookWriter::WorkbookWriter() : impl_(new Impl) {}

WorkbookWriter::~WorkbookWriter()
{
    Discard();
    delete impl_;
}

Result<> WorkbookWriter::Start(const std::string& path, bool streamed)
{
    Discard();
    impl_->path = path;
    impl_->cellError.clear();
    // Nothing touches the target's folder before Save, which names the file it
    // really writes. constant_memory opens its temporary when the sheet is
    // added: an anonymous one in the system's temporary folder, which nothing
    // outlives.
    impl_->quiet.emplace();
    lxw_workbook_options options{};
    options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
    impl_->book = workbook_new_opt(path.c_str(), &options);
    if (impl_->book)
        impl_->sheet = workbook_add_worksheet(impl_->book, nullptr);
    if (!impl_->sheet)
        Discard();
    if (!impl_->book)
        return Fail(CoreText("无法启动 xlsx 写入"));
    return {};
}

void WorkbookWriter::WriteRow(int row, std::span<const Gbk> cells)
{
    if (!impl_->book)
        return;
    for (size_t column = 0; column < cells.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        if (row == 0)
            worksheet_set_column(impl_->sheet, col, col, ColumnWidth(cells[column]), nullptr);
        // Always a string cell, whatever the text looks like; libxlsxwriter
        // leaves an empty text out, which reads back as an empty cell.
        const lxw_error error = worksheet_write_string(impl_->sheet, static_cast<lxw_row_t>(row), col,
                                                       GbkToUtf8(cells[column]).c_str(), nullptr);
        if (error && impl_->cellError.empty())
            impl_->cellError = lxw_strerror(error);
    }
}

Result<> WorkbookWriter::Save()
{
    if (!impl_->book)
        return Fail(CoreText("工作簿没有开始"));
    if (!impl_->cellError.empty()) {
        Discard();
        return Fail(CoreText("单元格写不进工作簿：%1", {impl_->cellError}));
    }

    // The temporary is claimed and checked by the file layer, so a file of that
    // name that is not ours is never overwritten or removed.
    PendingFile pending;
    if (const Result<> begun = pending.Begin(impl_->path); !begun) {
        Discard();
        return begun;
    }
    // The library's own complaints name the temporary; the reason comes back in
    // our words instead.
    const Result<> closed = CloseWorkbook(std::exchange(impl_->book, nullptr), pending.TempPath());
    impl_->sheet = nullptr;
    impl_->quiet.reset();
    if (!closed)
        return Fail(CoreText("写入文件 %1 失败：%2", {impl_->path, closed.Error()}));
    return pending.Commit();
}

void WorkbookWriter::Discard()
{
    if (impl_->book)
        lxw_workbook_free(std::exchange(impl_->book, nullptr));
    impl_->sheet = nullptr;
    impl_->quiet.reset();
}
