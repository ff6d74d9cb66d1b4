// The variable table as a file: import and export of a full table, beside reading
// or writing the same file's bytes with nothing around it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <expat.h>
#include <zip.h>

#include "BenchSupport.h"
#include "TableFile.h"

namespace {

// One table file of the realistic project per format for the whole run.
const std::string& TableFileOf(const char* suffix)
{
    // The comparison's bool is the index: ".csv" takes slot 1 and any other suffix slot 0. An
    // empty path means the file has not been written yet, and since the array is static the
    // returned reference stays valid for the whole run.
    static std::string paths[2];
    std::string& path = paths[std::string(suffix) == ".csv"];
    if (path.empty()) {
        path = BenchPath("table", suffix);
        // A file that could not be written fails the reading that needs it.
        static_cast<void>(WriteTableFile(*RealisticProject(), path));
        RemoveAtExit(path);
    }
    return path;
}

// A file that cannot be opened gives an empty string, just as an empty file does, so callers
// notice a failure only by the size or content.
std::string PlainRead(const std::string& path)
{
    std::string bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            bytes.append(buffer, got);
        std::fclose(in);
    }
    return bytes;
}

// The table file and the project are made before the loop, so the timing covers reading the file
// and parsing its rows, not the set-up.
void Import(benchmark::State& state, const char* suffix)
{
    const std::string& path = TableFileOf(suffix);
    auto project = std::make_unique<Project>();
    for (auto _ : state) {
        const Result<std::vector<SheetRow>> rows = ReadTableFile(path);
        if (!rows) {
            state.SkipWithError(Chinese(rows.Error()).c_str());
            break;
        }
        const SheetImport import = ParseSheetRows(*rows, true, *project, TableMode::Replace);
        // A short import would be timed as a fast one, so a wrong record count ends the benchmark
        // with an error. SkipWithError does not leave the loop by itself, hence the break.
        if (import.Records.size() != MaxVarCount) {
            state.SkipWithError("the table did not import whole");
            break;
        }
    }
}

// The floor: the file's bytes read with stdio.
void ReadBytes(benchmark::State& state, const char* suffix)
{
    const std::string& path = TableFileOf(suffix);
    // DoNotOptimize keeps the compiler from dropping a read whose result is not used. The size is
    // taken by one more read after the loop, outside the timing.
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(path));
    state.counters["bytes"] = static_cast<double>(PlainRead(path).size());
}

// The floor of the xlsx import: the file read with stdio, its shared strings
// (if any) and its sheet parsed by expat straight from libzip's stream into
// rows of string cells, with nothing checked.
struct FloorReader {
    // Strings of the si elements in file order. Cells refer to them by index, so the shared
    // strings must be parsed before the sheet.
    std::vector<std::string> shared;
    std::vector<std::vector<std::string>> rows;
    // Text of the c or si being read. It is cleared at that element's start and not at each t, so
    // a string split into the runs "ab" and "cd" comes out as "abcd".
    std::string text;
    // True between the start and end of a t or v, so that text elsewhere, such as a formula or the
    // white space between tags, is left out.
    bool gather = false;
    bool sharedCell = false;

    // The parser is created without namespace handling, so a prefix is still in the name: "x:row"
    // gives "row". The view points into expat's own string and must not be kept after the
    // callback.
    static std::string_view Local(const char* name)
    {
        const char* colon = std::strrchr(name, ':');
        return colon ? colon + 1 : name;
    }
    static void Start(void* self, const char* name, const char** attributes)
    {
        auto* r = static_cast<FloorReader*>(self);
        const std::string_view n = Local(name);
        if (n == "row") {
            r->rows.emplace_back();
        } else if (n == "c" || n == "si") {
            r->text.clear();
            r->sharedCell = false;
            // Expat passes attributes as name and value in turn, ended by a null pointer, hence
            // the step of two.
            for (const char** a = attributes; *a; a += 2)
                if (std::strcmp(a[0], "t") == 0)
                    r->sharedCell = std::strcmp(a[1], "s") == 0;
        } else if (n == "t" || n == "v") {
            r->gather = true;
        }
    }
    // A cell is stored when its c ends, once all its text has arrived. With t="s" and the text "3"
    // it becomes shared[3]; otherwise the text itself is the cell.
    static void End(void* self, const char* name)
    {
        auto* r = static_cast<FloorReader*>(self);
        const std::string_view n = Local(name);
        if (n == "t" || n == "v")
            r->gather = false;
        else if (n == "si")
            r->shared.push_back(r->text);
        else if (n == "c")
            r->rows.back().push_back(r->sharedCell ? r->shared[std::stoul(r->text)] : r->text);
    }
    // Expat may deliver one string in several calls and does not end the text with a null, so each
    // piece is appended by its size.
    static void Text(void* self, const char* text, int size)
    {
        auto* r = static_cast<FloorReader*>(self);
        if (r->gather)
            r->text.append(text, static_cast<size_t>(size));
    }
    // Each part of the workbook gets a parser of its own, while shared and rows stay in this
    // object from one call to the next.
    void Parse(zip_t* zip, const char* name)
    {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, Start, End);
        XML_SetCharacterDataHandler(parser, Text);
        zip_file_t* file = zip_fopen(zip, name, 0);
        if (!file) {  // a workbook of inline strings has no shared strings
            XML_ParserFree(parser);
            return;
        }
        char buffer[65536];
        zip_int64_t got = 0;
        // A chunk may end in the middle of a tag or a character; expat keeps its state between
        // calls, and the empty call after the loop marks the end of the document.
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            XML_Parse(parser, buffer, static_cast<int>(got), 0);
        XML_Parse(parser, nullptr, 0, 1);
        zip_fclose(file);
        XML_ParserFree(parser);
    }
};

void XlsxFloor(benchmark::State& state)
{
    const std::string& path = TableFileOf(".xlsx");
    for (auto _ : state) {
        const std::string bytes = PlainRead(path);
        zip_error_t error;
        zip_error_init(&error);
        // The 0 leaves the buffer with the caller: libzip reads from bytes without freeing it, so
        // bytes must outlive the archive.
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        FloorReader reader;
        reader.Parse(zip, "xl/sharedStrings.xml");
        reader.Parse(zip, "xl/worksheets/sheet1.xml");
        // Closes the archive without writing anything back and frees the source with it.
        zip_discard(zip);
        zip_error_fini(&error);
        // The sheet holds one row more than the records Import expects.
        if (reader.rows.size() != MaxVarCount + 1) {
            state.SkipWithError("the floor did not read the table");
            break;
        }
        benchmark::DoNotOptimize(reader.rows);
    }
}

// Every pass writes to the same path, so passes after the first replace an existing file. The
// project is built once, before the timing starts.
void Export(benchmark::State& state, const char* suffix)
{
    const auto project = RealisticProject();
    const std::string path = BenchPath("export_table", suffix);
    for (auto _ : state) {
        if (const Result<> written = WriteTableFile(*project, path); !written) {
            state.SkipWithError(Chinese(written.Error()).c_str());
            break;
        }
    }
    std::filesystem::remove(path);
}

// The floor: the same bytes written with stdio, no temporary and no flush to disk.
void WriteBytes(benchmark::State& state, const char* suffix)
{
    // The content is the file that Import reads, loaded before the loop so that no reading is
    // timed.
    const std::string bytes = PlainRead(TableFileOf(suffix));
    const std::string path = BenchPath("plain_table", suffix);
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        // The close is checked too, because stdio buffers and a failed write may show only when
        // the rest is flushed.
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    std::filesystem::remove(path);
}

} // namespace

void RegisterTableBenchmarks(const BenchOptions& o)
{
    Repeated(benchmark::RegisterBenchmark("BM_XlsxImportFloor1000", XlsxFloor), o)->Unit(benchmark::kMillisecond);
    // The suffixes are string literals, so the pointers handed over here are still valid when the
    // benchmarks run, after this function has returned.
    for (const char* suffix : {".xlsx", ".csv"}) {
        // Skips the dot: ".csv" gives "csv" and the name "BM_ImportTable1000/csv".
        const std::string format = suffix + 1;
        Repeated(benchmark::RegisterBenchmark(("BM_ImportTable1000/" + format).c_str(), Import, suffix), o)
            ->Unit(benchmark::kMillisecond);
        Repeated(benchmark::RegisterBenchmark(("BM_ReadTableBytes/" + format).c_str(), ReadBytes, suffix), o)
            ->Unit(benchmark::kMicrosecond);
        Repeated(benchmark::RegisterBenchmark(("BM_ExportTable1000/" + format).c_str(), Export, suffix), o)
            ->Unit(benchmark::kMillisecond);
        Repeated(benchmark::RegisterBenchmark(("BM_WriteTableBytes/" + format).c_str(), WriteBytes, suffix), o)
            ->Unit(benchmark::kMicrosecond);
    }
}
