#pragma once
#include <memory>
#include <string>
#include <string_view>

// libxlsxwriter and libzip, with the zip and crypto libraries they bring, live in
// a module of their own, loaded at the first xlsx file written or read: a program
// that never touches one never loads them. Texts given and taken are UTF-8.

// One workbook of one sheet, held in memory until it is written.
class XlsxBook {
public:
    virtual ~XlsxBook() = default;  // drops a workbook that was not written

    virtual void SetColumnWidth(int column, double width) = 0;
    // Always a string cell. Empty, or why the cell could not be stored.
    virtual std::string WriteString(int row, int column, const std::string& utf8) = 0;
    // Writes the workbook under path, which may differ from the name it was made
    // with; empty, or the reason (the system's when it gave one). Either way the
    // workbook is gone afterwards.
    virtual std::string Write(const std::string& path) = 0;
};

// A zip archive read from bytes in memory, which must outlive it.
class XlsxArchive {
public:
    enum class Entry { Read, Missing, TooLarge, Damaged };

    virtual ~XlsxArchive() = default;

    virtual bool Has(const std::string& name) const = 0;
    // The entry's bytes, up to limit; reason holds the library's words when damaged.
    virtual Entry Read(const std::string& name, size_t limit, std::string& bytes, std::string& reason) const = 0;
};

class XlsxLibrary {
public:
    // Null when libxlsxwriter cannot start a workbook.
    virtual std::unique_ptr<XlsxBook> NewBook(const std::string& path) = 0;
    // Null with the library's reason when the bytes are no zip archive.
    virtual std::unique_ptr<XlsxArchive> OpenArchive(std::string_view bytes, std::string& reason) = 0;

protected:
    ~XlsxLibrary() = default;
};

// The module's interface; a module built against another one is refused.
constexpr int XlsxModuleVersion = 1;

// The module, loaded at the first call: beside the program, else in the install's
// library folder next to the program's own; where this build put it only for a
// program of the build tree. Null when it is missing or cannot be loaded.
XlsxLibrary* XlsxModule();

// Looks for the module at path alone from now on; tests use it to see what a
// missing module does. An empty path goes back to the usual places.
void UseXlsxModuleAt(const std::string& path);
