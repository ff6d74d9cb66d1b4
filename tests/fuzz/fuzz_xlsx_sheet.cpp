// The xlsx table reader on sheet XML inside a well-formed archive: the input is
// the worksheet part, and after a NUL byte, if any, the shared strings part.
#include <zip.h>

#include "TableFuzz.h"

namespace {

const char* const Workbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The sheet element in Workbook names rId1, so that id must match here or the reader cannot find
// the sheet. The targets are relative to xl/, which gives the part names the fuzz target passes to
// Archive.
const char* const Relations =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>";

// A zip archive in memory of the named parts, by libzip.
std::string Archive(const std::vector<std::pair<const char*, std::string_view>>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    table_fuzz::Require(buffer != nullptr, "no zip buffer");
    // zip_close drops the archive's reference to this source; the extra one taken here keeps the
    // finished bytes readable afterwards, until zip_source_free.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    table_fuzz::Require(zip != nullptr, "no zip archive");
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 leaves the bytes with the caller: libzip neither copies nor frees
        // them, and reads them only in zip_close, so the views must stay valid until then.
        zip_source_t* part = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        table_fuzz::Require(part && zip_file_add(zip, name, part, ZIP_FL_OVERWRITE) >= 0, "a part not added");
    }
    // The archive is written into the buffer only by this call, so its size and bytes are asked
    // for after it.
    table_fuzz::Require(zip_close(zip) == 0, "the archive not closed");
    std::string out;
    zip_stat_t st;
    table_fuzz::Require(zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0, "the archive not read");
    out.resize(st.size);
    table_fuzz::Require(zip_source_read(buffer, out.data(), st.size) == static_cast<zip_int64_t>(st.size),
                        "the archive not read whole");
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace table_fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    // Only the first NUL splits: "ab\0cd" gives the sheet "ab" and the strings "cd". Without one,
    // find returns npos and the sheet is the whole input.
    const std::string_view sheet = input.substr(0, nul);
    // The npos case needs its own branch: npos + 1 wraps to 0 and would hand the whole input over
    // as shared strings too.
    const std::string_view shared = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    const std::string bytes = Archive({{"xl/workbook.xml", Workbook},
                                       {"xl/_rels/workbook.xml.rels", Relations},
                                       {"xl/worksheets/sheet1.xml", sheet},
                                       {"xl/sharedStrings.xml", shared}});
    const Result<std::vector<SheetRow>> rows = ReadXlsxRows(bytes);
    // A refusal is a normal outcome for broken XML, as long as it carries a message.
    if (!rows) {
        Require(!rows.Error().Empty(), "a sheet refused without a reason");
        return 0;
    }
    CheckRows(*rows);
    CheckAccepted(ParseSheetRows(*rows, true, Windows(), TableMode::Replace), true);
    return 0;
}
