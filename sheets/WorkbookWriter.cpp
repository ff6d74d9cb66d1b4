#include "WorkbookWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <xlsxwriter.h>

#include "Gbk.h"
#include "QuietStderr.h"
#include "SafeFile.h"

namespace {

// Wide enough for the header; GBK bytes are close to display columns.
double ColumnWidth(const std::string& header)
{
    const double width = static_cast<double>(header.size()) + 2;
    return width < 10 ? 10 : width;
}

} // namespace

struct WorkbookWriter::Impl {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::string path;
    lxw_error cellError = LXW_NO_ERROR;
};

WorkbookWriter::WorkbookWriter() : impl_(new Impl) {}

WorkbookWriter::~WorkbookWriter()
{
    Discard();
    delete impl_;
}

bool WorkbookWriter::Start(const std::string& path)
{
    Discard();
    impl_->path = path;
    impl_->cellError = LXW_NO_ERROR;
    // Not constant_memory: that mode opens temporary files as soon as the sheet
    // is added. Without it nothing touches the disk before Save, which names the
    // file it really writes.
    lxw_workbook_options options{};
    const QuietStderr quiet;
    impl_->workbook = workbook_new_opt(path.c_str(), &options);
    if (!impl_->workbook)
        return false;
    impl_->sheet = workbook_add_worksheet(impl_->workbook, nullptr);
    if (!impl_->sheet) {
        Discard();
        return false;
    }
    return true;
}

void WorkbookWriter::WriteRow(int row, std::span<const std::string> cells)
{
    if (!impl_->sheet)
        return;
    const QuietStderr quiet;
    for (size_t column = 0; column < cells.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        if (row == 0)
            worksheet_set_column(impl_->sheet, col, col, ColumnWidth(cells[column]), nullptr);
        // Always a string cell, whatever the text looks like; libxlsxwriter
        // leaves an empty text out, which reads back as an empty cell.
        const std::string text = GbkToUtf8(cells[column]);
        const lxw_error error =
            worksheet_write_string(impl_->sheet, static_cast<lxw_row_t>(row), col, text.c_str(), nullptr);
        if (error && !impl_->cellError)
            impl_->cellError = error;
    }
}

bool WorkbookWriter::Save(std::string& error)
{
    if (!impl_->workbook) {
        error = "工作簿没有开始";
        return false;
    }
    if (impl_->cellError) {
        error = std::string("单元格写不进工作簿：") + lxw_strerror(impl_->cellError);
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
    const std::string& temporary = pending.TempPath();
    char* name = static_cast<char*>(std::malloc(temporary.size() + 1));
    if (!name) {
        error = "out of memory";
        Discard();
        return false;
    }
    std::memcpy(name, temporary.c_str(), temporary.size() + 1);
    std::free(impl_->workbook->filename);
    impl_->workbook->filename = name;

    // workbook_close frees the workbook whatever it returns. Its own complaints
    // name the temporary; the reason comes back in our words instead.
    errno = 0;
    lxw_error closed = LXW_NO_ERROR;
    {
        const QuietStderr quiet;
        closed = workbook_close(impl_->workbook);
    }
    const int closeReason = errno;
    impl_->workbook = nullptr;
    impl_->sheet = nullptr;
    if (closed) {
        // The system's reason says more than the library's, which names its zip step.
        error = "写入文件 " + impl_->path + " 失败：" + (closeReason ? std::strerror(closeReason) : lxw_strerror(closed));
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
    lxw_workbook_free(impl_->workbook);
    impl_->workbook = nullptr;
    impl_->sheet = nullptr;
}
