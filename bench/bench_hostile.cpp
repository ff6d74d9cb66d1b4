// Table files made to cost: each imported by dtuctl as a process, its time from
// start to exit and its peak memory, beside the limits every table file is
// held to (a refusal within 2 s, less than 100 MB).
#include <benchmark/benchmark.h>

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "Spawn.h"

namespace {

// Builds a set of small-looking or oversized table files and measures how dtuctl copes with
// importing each. HostileFiles keeps one list for the whole run, holding a description, a path and
// a maker for each file. Registration uses only the descriptions and positions; a file is written
// when its benchmark first runs, outside the measured time. The position in the list ties
// everything together: it is the number in the benchmark's name, the index the benchmark looks up
// and the place of the description in the returned names.
const char* const Header = "变量地址,本地数据类型,变量名称";

// Binary mode keeps the bytes as given, so the line ends and the size of a csv file are the same
// on every platform.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

// A one-sheet workbook of the given sheetData and shared string items.
void WriteWorkbook(const std::string& path, const std::string& sheetData, const std::string& sharedItems)
{
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The parts find each other by id: the sheet's rId1 in the workbook must match the
    // relationship that points to sheet1.xml. The shared strings are reached through their
    // relationship's type.
    const std::string parts[][2] = {
        {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"" + rel
                                + "\"><sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<sst " + ns + ">" + sharedItems + "</sst>"},
    };
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even if the path already holds one.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return;
    for (const auto& part : parts)
        zip_file_add(zip, part[0].c_str(), zip_source_buffer(zip, part[1].data(), part[1].size(), 0), 0);
    zip_close(zip);  // reads the buffers, which live until here
}

// The cells carry no reference of their own, so their order gives the column. The text goes into
// the XML unescaped, so callers must pass none with markup characters such as & or <.
std::string InlineRow(long r, const std::vector<std::string>& cells)
{
    std::string xml = "<row r=\"" + std::to_string(r) + "\">";
    for (const std::string& cell : cells)
        xml += "<c t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
    return xml + "</row>";
}

// Lives in the static list of HostileFiles, so Made holds across the repetitions of a benchmark
// and the file is written once.
struct Hostile {
    std::string Name;  // the row's words
    std::string Path;
    std::function<void(const std::string&)> Make;  // writes the file, at its benchmark's first run
    bool Made = false;
};

// Empty shared string items, the last one used by the sheet.
void WriteEmptyItems(const std::string& path, long items, const std::string& header)
{
    std::string shared;
    // Each item is five bytes, so 50,000,000 of them make 250 MB of text; reserving it avoids
    // repeated copying as the string grows.
    shared.reserve(static_cast<size_t>(items) * 5 + 16);
    for (long i = 0; i < items; ++i)
        shared += "<si/>";
    // Shared strings are numbered from zero, so the last of 50,000,000 is 49,999,999. Pointing at
    // the last one means a reader cannot stop early and still resolve the cell.
    WriteWorkbook(path, header + "<row r=\"2\"><c t=\"s\"><v>" + std::to_string(items - 1) + "</v></c></row>", shared);
}

// The files of the kinds found to cost, scaled down for the quick run; each is
// written when its benchmark first runs.
std::vector<Hostile>& HostileFiles(bool quick)
{
    static std::vector<Hostile> files;
    // The list is built once and the flag counts only on that first call, so all callers must pass
    // the same one. It must not grow afterwards, because the benchmarks hold references into it.
    if (!files.empty())
        return files;
    const long scale = quick ? 100 : 1;
    const auto sized = [](size_t bytes) {
        // Whole units, rounded down: 10 MiB stays "10 MiB", and a hundredth of it, 104,857 bytes,
        // becomes "102 KiB".
        return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes >> 10) + " KiB";
    };
    const std::string header = InlineRow(1, {"变量地址", "本地数据类型", "变量名称"});
    const std::string good = InlineRow(2, {"4X(D)1", "无符号16位", "温度"});
    // The reference is used only until the next emplace_back, which may move the elements. The
    // size is taken after adding, so file names count from 1 while the benchmarks count from 0.
    const auto add = [](std::string name, const char* suffix, std::function<void(const std::string&)> make) {
        Hostile& h = files.emplace_back();
        h.Name = std::move(name);
        h.Path = BenchPath(("hostile" + std::to_string(files.size())).c_str(), suffix);
        h.Make = std::move(make);
        RemoveAtExit(h.Path);
    };
    const long farRows = 100000 / scale;
    // The makers capture by copy because they run after this function has returned. XFD is the
    // last column of an xlsx sheet, so each short row spans 16,384 columns if a reader fills the
    // gaps.
    add("xlsx, " + std::to_string(farRows) + " rows of one empty cell in column XFD", ".xlsx",
        [=](const std::string& path) {
            std::string sheet = header + good;
            for (long r = 3; r < 3 + farRows; ++r)
                sheet += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"/></row>";
            WriteWorkbook(path, sheet, "");
        });
    const size_t bigString = (10u << 20) / static_cast<size_t>(scale);
    add("xlsx, one shared string of " + sized(bigString) + " used by 300 cells", ".xlsx", [=](const std::string& path) {
        std::string sheet = header;
        // Rows 2 to 101 with three cells each give the 300 uses. The text is stored once, but a
        // reader that copies it per cell would need about 3,000 MiB.
        for (long r = 2; r < 102; ++r)
            sheet += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c>"
                     "<c t=\"s\"><v>0</v></c></row>";
        WriteWorkbook(path, sheet, "<si><t>" + std::string(bigString, 'x') + "</t></si>");
    });
    const long manyItems = 50000000 / scale;
    add("xlsx, " + std::to_string(manyItems) + " empty shared strings, the last one used", ".xlsx",
        [=](const std::string& path) { WriteEmptyItems(path, manyItems, header); });
    // The densest shared strings part the reader takes: empty items up to its cap.
    const long capItems = ((64L << 20) - 200) / 5 / scale;
    // The 200 bytes taken off leave room for the enclosing sst element: 13,421,732 items of five
    // bytes make 67,108,660, and with the element's tags the part stays under 67,108,864.
    add("xlsx, " + std::to_string(capItems) + " empty shared strings (the 64 MiB part cap), the last one used", ".xlsx",
        [=](const std::string& path) { WriteEmptyItems(path, capItems, header); });
    const size_t bigCell = (10u << 20) / static_cast<size_t>(scale);
    // The x where the good row has a digit makes the address invalid, so the large cell sits in a
    // row that is to be refused.
    add("xlsx, a cell of " + sized(bigCell) + " in a refused row", ".xlsx", [=](const std::string& path) {
        WriteWorkbook(path, header + InlineRow(2, {"4X(D)x", "无符号16位", std::string(bigCell, 'y')}), "");
    });
    const std::string csvHead = std::string(Header) + "\r\n4X(D)1,无符号16位,温度\r\n";
    const size_t csvSize = (60u << 20) / static_cast<size_t>(scale);
    add("csv, one good row, then " + sized(csvSize) + " of line ends", ".csv",
        [=](const std::string& path) { WriteBytes(path, csvHead + std::string(csvSize, '\n')); });
    add("csv, one good row, then " + sized(csvSize) + " of commas", ".csv",
        [=](const std::string& path) { WriteBytes(path, csvHead + std::string(csvSize, ',')); });
    const long csvRows = 1000000 / scale;
    // At full scale this is a million rows against a table of MaxVarCount. They share one address
    // and differ in name.
    add("csv, " + std::to_string(csvRows) + " rows", ".csv", [=](const std::string& path) {
        std::string csv = std::string(Header) + "\r\n";
        for (long r = 0; r < csvRows; ++r)
            csv += "4X(D)1,无符号16位,n" + std::to_string(r) + "\r\n";
        WriteBytes(path, csv);
    });
    return files;
}

// Times one import per repetition. Writing the file comes before the loop, and the time reported
// is the one measured around the process.
void BM_HostileImport(benchmark::State& state, size_t index, bool quick)
{
    Hostile& file = HostileFiles(quick)[index];
    if (!file.Made) {
        file.Make(file.Path);
        file.Made = true;
    }
    const std::string project = BenchPath("hostile_project", ".cloud2");
    long peak = 0;
    int status = -1;
    for (auto _ : state) {
        // The project file of an earlier import is removed first, so that each run starts alike.
        std::filesystem::remove(project);
        Measured m;
        const std::string error = RunMeasured(DTU_PEAK_OF, {DTU_DTUCTL, "import-table", project, file.Path}, m);
        // An error here means the run could not be measured. How dtuctl itself ended is only
        // recorded as a counter, since a refusal is an expected result.
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        // The library takes seconds, so 1,500 ms is passed as 1.5.
        state.SetIterationTime(m.Ms / 1000);
        peak = std::max(peak, m.PeakKb);
        status = m.Status;
    }
    std::filesystem::remove(project);
    state.counters["peak_kB"] = static_cast<double>(peak);
    state.counters["status"] = status;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.Path));
}

} // namespace

// Returns the descriptions in the order of the benchmarks' numbers, so entry 3 belongs to
// BM_HostileImport/3. No file is written yet.
std::vector<std::string> RegisterHostileBenchmarks(const BenchOptions& o)
{
    std::vector<std::string> names;
    const std::vector<Hostile>& files = HostileFiles(o.Quick);
    for (size_t i = 0; i < files.size(); ++i) {
        names.push_back(files[i].Name);
        // A full run gives three repetitions and reports only their aggregates; a quick run has
        // one, which is reported as it is. UseManualTime makes the library take the time set in
        // the loop instead of its own clock.
        benchmark::RegisterBenchmark(("BM_HostileImport/" + std::to_string(i)).c_str(), BM_HostileImport, i, o.Quick)
            ->Iterations(1)
            ->Repetitions(o.Quick ? 1 : 3)
            ->ReportAggregatesOnly(!o.Quick)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return names;
}
