// The writer's module: every call into libxlsxwriter.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <xlsxwriter.h>

#include "XlsxModule.h"

namespace {

class Book : public XlsxBook {
public:
    explicit Book(lxw_workbook* workbook, lxw_worksheet* sheet) : workbook_(workbook), sheet_(sheet) {}
    ~Book() override { lxw_workbook_free(workbook_); }

    void SetColumnWidth(int column, double width) override
    {
        const auto col = static_cast<lxw_col_t>(column);
        worksheet_set_column(sheet_, col, col, width, nullptr);
    }

    std::string WriteString(int row, int column, const std::string& utf8) override
    {
        const lxw_error error = worksheet_write_string(sheet_, static_cast<lxw_row_t>(row),
                                                       static_cast<lxw_col_t>(column), utf8.c_str(), nullptr);
        return error ? lxw_strerror(error) : std::string();
    }

    std::string Write(const std::string& path) override
    {
        // The workbook keeps the name it was made with; the file goes where asked.
        char* name = static_cast<char*>(std::malloc(path.size() + 1));
        if (!name)
            return "out of memory";
        std::memcpy(name, path.c_str(), path.size() + 1);
        std::free(workbook_->filename);
        workbook_->filename = name;
        // workbook_close frees the workbook whatever it returns.
        errno = 0;
        const lxw_error closed = workbook_close(workbook_);
        const int reason = errno;
        workbook_ = nullptr;
        if (!closed)
            return {};
        // The system's reason says more than the library's, which names its zip step.
        return reason ? std::strerror(reason) : lxw_strerror(closed);
    }

private:
    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
};

class Library : public XlsxWriterLibrary {
public:
    std::unique_ptr<XlsxBook> NewBook(const std::string& path, bool streamed) override
    {
        // constant_memory opens its temporary when the sheet is added: an
        // anonymous one in the system's temporary folder, which nothing outlives.
        lxw_workbook_options options{};
        options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
        if (!workbook)
            return nullptr;
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        if (!sheet) {
            lxw_workbook_free(workbook);
            return nullptr;
        }
        return std::make_unique<Book>(workbook, sheet);
    }
};

} // namespace

extern "C" {

// Exported under C names, so that the loader finds them whatever the compiler.
int dtu_xlsx_version()
{
    return XlsxModuleVersion;
}

XlsxWriterLibrary* dtu_xlsx_writer()
{
    static Library library;
    return &library;
}

}
