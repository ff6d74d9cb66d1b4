#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SheetRow.h"

// libxlsxwriter, and libzip with expat, with the zip and crypto libraries they
// bring, live in two modules of their own, the writer's and the reader's, each
// loaded at the first xlsx file written or read: a program that never touches
// one never loads them, and an export never loads the reader's libraries.
// Texts given and taken are UTF-8.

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

class XlsxWriterLibrary {
public:
    // Null when libxlsxwriter cannot start a workbook. streamed: rows are
    // written in order and go out as they come, with inline strings, into an
    // anonymous temporary of libxlsxwriter's (constant_memory); else the book
    // is held in memory with a shared strings table until it is written.
    virtual std::unique_ptr<XlsxBook> NewBook(const std::string& path, bool streamed) = 0;

protected:
    ~XlsxWriterLibrary() = default;
};

class XlsxReaderLibrary {
public:
    // The first worksheet of the workbook in bytes, as far as SheetLimits keep it
    // (sheets/xlsx/SheetReader.h); false with the reason.
    virtual bool ReadFirstSheet(std::string_view bytes, std::vector<SheetRow>& rows, Message& error) = 0;
    // The same from a file (UTF-8 path), read as needed rather than whole.
    virtual bool ReadFirstSheetOfFile(const std::string& path, std::vector<SheetRow>& rows, Message& error) = 0;

protected:
    ~XlsxReaderLibrary() = default;
};

// The modules' interface; a module built against another one is refused.
constexpr int XlsxModuleVersion = 4;

// Each module, loaded at its first call: beside the program, else in the
// install's library folder next to the program's own; where this build put it
// only for a program of the build tree. Null when it is missing or cannot be
// loaded. The reader's reasons are messages the program renders; the writer's
// are the library's and the system's.
XlsxWriterLibrary* XlsxWriterModule();
XlsxReaderLibrary* XlsxReaderModule();

// Looks for both modules at path alone from now on; tests use it to see what a
// missing module does. An empty path goes back to the usual places.
void UseXlsxModuleAt(const std::string& path);
