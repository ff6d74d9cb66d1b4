/*
 * Gathers the results of a Google Benchmark run and, at its end, prints a Markdown table that sets
 * measured figures beside a reference, a target and a result. ReportRuns keeps one figure per
 * benchmark as the library hands runs over; Finalize looks those figures up by key, forms
 * differences and ratios and turns them into rows. A figure that was never recorded is NaN, which
 * passes through the arithmetic and is caught when formatted or judged, so a partial run still
 * yields a table. The keys built in Finalize must equal the registered benchmark names and
 * arguments, or the row reads "n/a".
 */
#include "TableReporter.h"

#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <utility>

namespace {

// NaN rather than 0 or -1 marks an absent figure: a difference or ratio taken with it is NaN
// again, so the callers need no test of their own.
constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

// Benchmarks may report in different units; bringing them to milliseconds first is what makes
// their ratios meaningful. For example, 2500 with kMicrosecond becomes 2.5.
double ToMs(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    // Reached only by a unit outside the cases above; the value then passes unchanged.
    return value;
}

// Plain decimal notation with the given number of places. A division by zero upstream is not NaN
// and prints as "inf".
std::string Fixed(double value, int decimals)
{
    if (std::isnan(value))
        return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Milliseconds with three significant figures or so, microseconds below 1 ms.
std::string Time(double ms)
{
    // Tested here too, because a NaN fails every comparison below and would come out as "n/a ms".
    if (std::isnan(ms))
        return "n/a";
    // 0.0534 ms gives "53.4 µs" and 0.25 ms gives "250 µs". A negative difference of two medians
    // also lands here, whatever its size: -2 ms prints as "-2000.0 µs".
    if (ms < 1)
        return Fixed(ms * 1000, ms < 0.1 ? 1 : 0) + " µs";
    // The decimals shrink as the value grows: 4.567 gives "4.57 ms", 45.67 gives "45.7 ms" and
    // 456.7 gives "457 ms".
    return Fixed(ms, ms < 10 ? 2 : ms < 100 ? 1 : 0) + " ms";
}

// Takes the kernel's kB, which are units of 1024 bytes, so one division is enough: 51200 gives
// "50.0 MiB".
std::string MiB(double kb)
{
    return std::isnan(kb) ? "n/a" : Fixed(kb / 1024, 1) + " MiB";
}

// The value need not be a ratio: several rows pass milliseconds with a limit in milliseconds. A
// value equal to the limit counts as met. NaN has to be sorted out first, since NaN <= limit is
// false and would read as missed.
std::string Verdict(double ratio, double limit)
{
    if (std::isnan(ratio))
        return "not measured";
    return ratio <= limit ? "met" : "**missed**";
}

// The kernel repeats the model line for each processor, so the first one is enough. Where
// /proc/cpuinfo cannot be read or has no such line, the loop ends without a match and the fallback
// is returned.
std::string CpuModel()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("model name")) {
            // The value starts after the colon and one space, hence the step of 2.
            const size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    return "unknown CPU";
}

// The file system the save benchmarks write to: fsync costs differ widely.
std::string FolderKind(const std::filesystem::path& folder)
{
    // The struct keyword is needed, as a function of the same name hides the type.
    struct statfs s{};
    if (::statfs(folder.c_str(), &s) != 0)
        return "unknown";
    // The type of f_type differs between platforms; the cast gives the comparison with the
    // constants, and the %lx below, one known type.
    switch (static_cast<unsigned long>(s.f_type)) {
    case 0xEF53:
        return "ext2/3/4";
    case 0x01021994:
        return "tmpfs";
    case 0x794c7630:
        return "overlayfs";
    case 0x58465342:
        return "xfs";
    case 0x9123683E:
        return "btrfs";
    }
    // A file system not listed above is shown by its number in hex, so the report still tells two
    // machines apart.
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(s.f_type));
    return hex;
}

// One table line, already formatted as text. Finalize fills it by position, so the order of the
// members is the order of the columns and of the strings in each push_back.
struct Row {
    std::string What, Measured, Against, Ratio, Target, Verdict;
};

} // namespace

// An empty startSkipped means that the start-up benchmarks were registered; otherwise it holds the
// reason that the table prints in their place.
TableReporter::TableReporter(const BenchOptions& options, std::string startSkipped)
    : options_(options), startSkipped_(std::move(startSkipped))
{
    // Both console streams go to standard error, which leaves standard output to the table alone,
    // so it can be redirected to a file.
    SetOutputStream(&std::cerr);
    SetErrorStream(&std::cerr);
}

// The result matters: the library runs no benchmarks if this returns false.
bool TableReporter::ReportContext(const Context& context)
{
    return ConsoleReporter::ReportContext(context);
}

// Called by the library as results come in, possibly several times. It picks out what the table
// needs and then passes all the runs on, so the console still shows those skipped here.
void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // The key is the function name and its arguments, such as "BM_ListFill/1000". The full run
        // name would also carry suffixes for repetitions, minimum time and real time, which differ
        // between quick and full runs.
        std::string key = run.run_name.function_name;
        if (!run.run_name.args.empty())
            key += "/" + run.run_name.args;
        // A failed run has no usable time. Its message is kept for the end of the report and no
        // figure is stored from it, so it cannot pass as a very fast result.
        if (run.error_occurred) {
            errors_.push_back(key + ": " + run.error_message);
            continue;
        }
        // A repeated benchmark also delivers aggregates such as mean and standard deviation; only
        // the median enters the table.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // With one repetition the library computes no aggregates, so the plain run itself is
        // taken. For a repeated benchmark the individual runs are passed over, or the last one
        // could overwrite the median.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single)
            continue;
        Figure& f = figures_[key];
        // The adjusted time is per iteration and in the run's own unit, hence the conversion. In a
        // median run the counters read below are medians as well.
        f.Ms = ToMs(run.GetAdjustedRealTime(), run.time_unit);
        for (const auto& [name, counter] : run.counters)
            f.Counters[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

// Null when no run was recorded under the key; Ms and Counter turn that into Missing.
const TableReporter::Figure* TableReporter::Find(const std::string& key) const
{
    const auto it = figures_.find(key);
    return it == figures_.end() ? nullptr : &it->second;
}

double TableReporter::Ms(const std::string& key) const
{
    const Figure* f = Find(key);
    return f ? f->Ms : Missing;
}

// Missing covers two cases: the benchmark has no figure, or it has one but did not set this
// counter.
double TableReporter::Counter(const std::string& key, const std::string& counter) const
{
    const Figure* f = Find(key);
    if (!f)
        return Missing;
    const auto it = f->Counters.find(counter);
    return it == f->Counters.end() ? Missing : it->second;
}

// Called by the library once the last results are in. It has to wait until then, because rows
// combine figures of different benchmarks, which may finish in any order.
void TableReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::vector<Row> rows;

    const double exportMs = Ms("BM_ExportWorkbook1000");
    const double plainMs = Ms("BM_PlainLibxlsxwriter1000");
    // The ratio is the measured time over the reference: 13 ms against 10 ms gives 1.30 and is
    // met, 14 ms gives 1.40 and is missed.
    rows.push_back({"Export of 1000 variables (ExportWorkbook)", Time(exportMs),
                    "libxlsxwriter alone, the same " + Fixed(Counter("BM_PlainLibxlsxwriter1000", "cells"), 0)
                        + " string cells: " + Time(plainMs),
                    Fixed(exportMs / plainMs, 2), "≤ 1.3", Verdict(exportMs / plainMs, 1.3)});

    {
        std::string measured, perRow;
        double perRowMs[3];
        for (int i = 0; i < 3; ++i) {
            const int n = options_.ExportRows[i];
            const double ms = Ms("BM_WriterRows/" + std::to_string(n));
            // Kept in milliseconds for the ratio below; only the printed text is scaled to
            // microseconds.
            perRowMs[i] = ms / n;
            measured += (i ? " / " : "") + Time(ms);
            perRow += (i ? " / " : "") + Fixed(perRowMs[i] * 1000, 1);
        }
        // Linear cost keeps this near 1. If 1000 rows take 10 ms and 5000 take 60 ms, the costs
        // per row are 0.010 and 0.012 ms and the growth is 1.20, which is met; quadratic cost
        // would give about 5. The smallest size is shown but not judged, as fixed costs weigh most
        // there.
        const double growth = perRowMs[2] / perRowMs[1];
        rows.push_back({"Export of " + std::to_string(options_.ExportRows[0]) + " / "
                            + std::to_string(options_.ExportRows[1]) + " / " + std::to_string(options_.ExportRows[2])
                            + " synthetic rows (WorkbookWriter)",
                        measured + " (per row " + perRow + " µs)", "itself: cost per row of the largest against the middle size",
                        Fixed(growth, 2), "≤ 1.25 (linear)", Verdict(growth, 1.25)});
    }

    for (const char* format : {"xlsx", "csv"}) {
        const std::string f = format;
        const double importMs = Ms("BM_ImportTable1000/" + f);
        const double readMs = Ms("BM_ReadTableBytes/" + f);
        const std::string bytes = Fixed(Counter("BM_ReadTableBytes/" + f, "bytes"), 0);
        if (f == "csv")  // the xlsx import stands beside its parsing floor below
            rows.push_back({"Import of 1000 variables from " + f + " (ReadTableFile, ParseSheetRows)", Time(importMs),
                            "reading the same file's " + bytes + " bytes with stdio: " + Time(readMs),
                            Fixed(importMs / readMs, 0), "< 50 ms", Verdict(importMs, 50)});
        // The ratio to plain writing is printed for scale only; the result rests on the absolute
        // 50 ms.
        const double tableExportMs = Ms("BM_ExportTable1000/" + f);
        const double writeMs = Ms("BM_WriteTableBytes/" + f);
        rows.push_back({"Export of 1000 variables to " + f + " (WriteTableFile: temporary, flush, rename)",
                        Time(tableExportMs), "writing the same " + bytes + " bytes with stdio, no flush: " + Time(writeMs),
                        Fixed(tableExportMs / writeMs, 0), "< 50 ms", Verdict(tableExportMs, 50)});
    }

    {
        // The table files against honest floors: the xlsx import beside a plain
        // libzip + expat reader, the exports as processes beside a C program.
        const double importMs = Ms("BM_ImportTable1000/xlsx");
        const double floorMs = Ms("BM_XlsxImportFloor1000");
        rows.push_back({"Import of 1000 variables from xlsx (ReadTableFile, ParseSheetRows)", Time(importMs),
                        "libzip + expat reading the same file's cells into rows of strings, nothing checked: "
                            + Time(floorMs),
                        Fixed(importMs / floorMs, 2), "≤ 1.5", Verdict(importMs / floorMs, 1.5)});
        // Both commands are timed as whole processes and so is their floor, so process start-up is
        // on both sides of the ratio.
        for (const bool cloud : {false, true}) {
            const std::string which = cloud ? "cloud" : "table";
            const double ms = Ms("BM_ExportProcess/" + which);
            const double floor = Ms("BM_ExportFloorProcess/" + which);
            rows.push_back({cloud ? "dtuctl export of 1000 variables (the cloud workbook), start to exit"
                                  : "dtuctl export-table of 1000 variables to xlsx, start to exit",
                            Time(ms),
                            std::string("a C program handing the same cells to libxlsxwriter")
                                + (cloud ? "" : " (constant_memory, as the table file is written)")
                                + ", start to exit: " + Time(floor),
                            Fixed(ms / floor, 2), "≤ 2.1", Verdict(ms / floor, 2.1)});
        }
        for (size_t i = 0; i < hostile_.size(); ++i) {
            // The position in hostile_ is the benchmark's argument, so the names must stay in the
            // order of registration, or a row would describe the wrong file.
            const std::string key = "BM_HostileImport/" + std::to_string(i);
            const double ms = Ms(key);
            const double peakMb = Counter(key, "peak_kB") / 1024;
            const double status = Counter(key, "status");
            const std::string outcome = status == 2 ? "refused" : status == 0 ? "imported" : "exit " + Fixed(status, 0);
            // Each cost becomes a share of its own limit, and the larger share is judged against
            // 1. With 500 ms and 80 MiB the shares are 0.25 and 0.80, so 0.80 decides and the row
            // is met.
            const double worst = std::max(ms / 2000, peakMb / 100);
            rows.push_back({"dtuctl import-table of a file made to cost: " + hostile_[i] + " ("
                                + Fixed(Counter(key, "bytes") / 1024, 0) + " KiB), start to exit",
                            Time(ms) + ", peak " + Fixed(peakMb, 1) + " MiB, " + outcome,
                            "the limits of any table file: 2 s, 100 MB",
                            Fixed(ms / 2000, 2) + " / " + Fixed(peakMb / 100, 2), "< 2 s, < 100 MB",
                            Verdict(worst, 1)});
        }
    }

    const double openMs = Ms("BM_OpenProject1000");
    const double readMs = Ms("BM_ReadProject1000");
    // Opening includes reading the file, so the difference is the part spent on the list: 26 ms
    // less 10 ms leaves 16 ms. As a difference of two separate medians it carries the noise of
    // both.
    const double fillMs = openMs - readMs;
    rows.push_back({"Open of a 1000-variable project: TFormMain's Open, list filled and painted (offscreen)",
                    Time(openMs) + "; list fill (open less read) " + Time(fillMs),
                    "ReadProjectFile into the model alone: " + Time(readMs), "fill " + Time(fillMs),
                    "fill < 20 ms", Verdict(fillMs, 20)});

    {
        const int small = options_.ListRows[0], large = options_.ListRows[1];
        const double smallMs = Ms("BM_ListFill/" + std::to_string(small));
        const double largeMs = Ms("BM_ListFill/" + std::to_string(large));
        const double ratio = largeMs / smallMs;
        // The cast avoids an integer division. For 1000 and 10000 rows this is 10, so linear
        // filling should give a ratio near 10, up to 15 is accepted, and quadratic filling would
        // show about 100.
        const double sizes = static_cast<double>(large) / small;
        // Taking the difference of the two sizes cancels the fixed cost of a fill and paint: 55 ms
        // less 10 ms over 9000 added rows is 5 µs per row.
        const double perRowUs = (largeMs - smallMs) / (large - small) * 1000;
        rows.push_back({"List model filled directly and painted, " + std::to_string(large) + " rows",
                        Time(largeMs) + " (" + Fixed(perRowUs, 2) + " µs per row added)", std::to_string(small) + " rows: " + Time(smallMs), Fixed(ratio, 1),
                        "≈ " + Fixed(sizes, 0) + " (≤ " + Fixed(sizes * 1.5, 0) + "), not " + Fixed(sizes * sizes, 0),
                        Verdict(ratio, sizes * 1.5)});
    }

    const double saveMs = Ms("BM_SaveProject1000");
    const double stdioMs = Ms("BM_PlainStdio");
    const double syncMs = Ms("BM_PlainStdioFsync");
    const std::string bytes = Fixed(Counter("BM_PlainStdio", "bytes"), 0);
    rows.push_back({"Save of a 1000-variable project (WriteProjectFile: temporary file, fsync, rename, folder fsync)",
                    Time(saveMs), "fopen/fwrite/fflush/fsync/fclose of the same " + bytes + " bytes: " + Time(syncMs),
                    Fixed(saveMs / syncMs, 2), "≤ 3", Verdict(saveMs / syncMs, 3)});
    // The same save against writing without fsync. It has no target and is not judged, since the
    // gap depends mostly on the disk.
    rows.push_back({"the same save", Time(saveMs),
                    "fopen/fwrite/fclose of " + bytes + " bytes, no fsync: " + Time(stdioMs),
                    Fixed(saveMs / stdioMs, 2), "", "for information"});

    {
        const int vars = options_.DownloadVars;
        const std::string key = "BM_Download/" + std::to_string(vars);
        const double ms = Ms(key);
        // The benchmark supplies the floor as a counter. For 50 variables the formula in the row
        // gives 57 × 200 = 11400 ms, so the limit of 1.03 leaves 342 ms for everything else.
        const double floor = Counter(key, "floor_ms");
        rows.push_back({"Download of " + std::to_string(vars) + " variables to dtusim over a pseudo-terminal",
                        Time(ms), "the protocol's floor, (7 + " + std::to_string(vars) + ") × 200 ms: " + Time(floor),
                        Fixed(ms / floor, 4), "≤ 1.03", Verdict(ms / floor, 1.03)});
    }

    {
        const double bareMs = Ms("BM_ExchangeBare");
        const double recordedMs = Ms("BM_ExchangeRecorded");
        const double addedMs = recordedMs - bareMs;
        const std::string download = "BM_Download/" + std::to_string(options_.DownloadVars);
        // The time of a whole download divided by its number of commands gives the time of one
        // exchange, the scale against which the added cost is set.
        const double exchangeMs = Ms(download) / Counter(download, "commands");
        // The printed ratio is a percentage, but the verdict takes the fraction: 0.02 ms added to
        // a 200 ms exchange prints as "0.0100 %" and is compared as 0.0001 with 0.01.
        rows.push_back({"Recording transport: what it adds to one exchange, recorded into the window's log",
                        Time(addedMs) + " (with a device that answers at once: " + Time(bareMs) + " bare, "
                            + Time(recordedMs) + " recorded)",
                        "one command of the download to dtusim above: " + Time(exchangeMs),
                        Fixed(100 * addedMs / exchangeMs, 4) + " %", "< 1 %", Verdict(addedMs / exchangeMs, 0.01)});
    }

    {
        const int n = options_.LogEntries;
        const double linesMs = Ms("BM_LogLines/" + std::to_string(n));
        for (const bool full : {false, true}) {
            // The second argument selects the log's state: /1 starts from a full window, /0 does
            // not.
            const double appendMs = Ms("BM_LogWindowAppend/" + std::to_string(n) + (full ? "/1" : "/0"));
            // The limit of 100 ms is for the whole batch whatever its size; the cost per entry is
            // for reading only, 40 ms for 10000 entries being 4.0 µs.
            rows.push_back({"Append of " + std::to_string(n) + " entries to the open log window"
                                + (full ? ", full (100,000 entries; the oldest go a tenth at a time)" : "")
                                + ", following the end, painted",
                            Time(appendMs) + " (" + Fixed(appendMs / n * 1000, 1) + " µs per entry)",
                            "rendering the same entries to their lines alone: " + Time(linesMs),
                            Fixed(appendMs / linesMs, 1), "< 100 ms", Verdict(appendMs, 100)});
        }
    }

    {
        const std::string n = std::to_string(options_.LogMemoryEntries);
        const double windowKb = Counter("BM_LogWindowMemory/" + n, "heap_kB");
        const double bareKb = Counter("BM_BareTextMemory/" + n, "heap_kB");
        rows.push_back({"Memory of the log window holding " + n + " entries of downloads, shown at the end and painted (heap beyond the empty window)",
                        MiB(windowKb), "a bare QPlainTextEdit, set up alike, holding the same lines: " + MiB(bareKb),
                        Fixed(windowKb / bareKb, 2), "≤ 1.15", Verdict(windowKb / bareKb, 1.15)});
    }

    for (const auto& [vars, baud] : options_.FastDownloads) {
        // Variables first, then baud, as in "/1000/115200"; the same suffix finds the download,
        // the ideal client and the window variant.
        const std::string args = "/" + std::to_string(vars) + "/" + std::to_string(baud);
        const double ms = Ms("BM_DownloadFast" + args);
        const double idealMs = Ms("BM_IdealClient" + args);
        // On a paced line the transfer time dominates both sides, so they must nearly agree.
        // Unpaced, the client's own work is a large part of the total and the limit is wider.
        const double limit = baud > 0 ? 1.02 : 1.5;
        std::string against = "an ideal stop-and-wait client on the same terminal (the next command as soon as \"OK\\r\\n\" is read): "
            + Time(idealMs);
        // An unpaced run has no wire time to quote. Otherwise each byte costs 10 bits, so 9600
        // baud carries 960 bytes a second.
        if (baud > 0)
            against += "; the wire, " + Fixed(Counter("BM_DownloadFast" + args, "bytes"), 0) + " bytes × 10 bits: "
                + Time(Counter("BM_DownloadFast" + args, "wire_ms"));
        const std::string sim = std::to_string(vars) + " variables to dtusim "
            + (baud > 0 ? "--baud " + std::to_string(baud) : std::string("unpaced")) + " over a pseudo-terminal";
        rows.push_back({"Fast download (--fast) of " + sim, Time(ms), against, Fixed(ms / idealMs, 3),
                        "≤ " + Fixed(limit, 2), Verdict(ms / idealMs, limit)});
        const double windowMs = Ms("BM_DownloadFastWindow" + args);
        rows.push_back({"the same from the window (its waiter handling the events, the log window open and following)",
                        Time(windowMs), "the same ideal client: " + Time(idealMs), Fixed(windowMs / idealMs, 3),
                        "≤ " + Fixed(limit, 2), Verdict(windowMs / idealMs, limit)});
    }

    {
        // These sizes do not come from BenchOptions; they must match the arguments the benchmark
        // is registered with, or the key finds nothing.
        const int vars = options_.Quick ? 100 : 1000;
        const std::string key = "BM_PlcRead/" + std::to_string(vars);
        const double ms = Ms(key);
        const double wire = Counter(key, "wire_ms");
        rows.push_back({"Read of " + std::to_string(vars) + " variables from plcsim at 115200 baud over a pseudo-terminal ("
                            + Fixed(Counter(key, "requests"), 0) + " requests)",
                        Time(ms),
                        "the wire at 115200 baud 8N1, " + Fixed(Counter(key, "bytes"), 0)
                            + " bytes of requests and answers × 10 bits: " + Time(wire),
                        Fixed(ms / wire, 2), "< 2 s", Verdict(ms, 2000)});
    }

    {
        // The list of fast downloads must not be empty. Its first entry sets the size here: 100
        // variables in a full run, 2 in a quick one.
        const std::string vars = std::to_string(options_.FastDownloads.front().first);
        const double oneMs = Ms("BM_Station/1/" + vars);
        const double eightMs = Ms("BM_Station/8/" + vars);
        // Verdict accepts equality, so the limit sits just below 2 to keep the target strict: a
        // ratio of exactly 2 is missed.
        rows.push_back({"Station: 8 dtusim units on 8 slots, fast download of " + vars
                            + " variables each into SQLite, start to end",
                        Time(eightMs), "one unit on one slot: " + Time(oneMs), Fixed(eightMs / oneMs, 2), "< 2",
                        Verdict(eightMs / oneMs, 2 - 1e-9)});
    }

    {
        const double undoMs = Ms("BM_UndoDelete500");
        const double redoMs = Ms("BM_RedoDelete500");
        const double tableMs = Ms("BM_RemoveInsertRecords500");
        const std::string against = "the table operations alone, remove and insert back: " + Time(tableMs);
        // The undo and redo rows share one reference, which shows how much of the time is not
        // table work; they are judged by the absolute 50 ms.
        rows.push_back({"Undo of a delete of 500 rows (every other one) in a 1000-variable list, painted", Time(undoMs),
                        against, Fixed(undoMs / tableMs, 0), "< 50 ms", Verdict(undoMs, 50)});
        rows.push_back({"Redo of the same delete", Time(redoMs), against, Fixed(redoMs / tableMs, 0), "< 50 ms",
                        Verdict(redoMs, 50)});
        const double pasteMs = Ms("BM_Paste500");
        const double parseMs = Ms("BM_ParseRows500");
        rows.push_back({"Paste of 500 rows (clipboard text) after 500 variables, painted", Time(pasteMs),
                        "the same text through the table reader and checks alone: " + Time(parseMs),
                        Fixed(pasteMs / parseMs, 2), "< 50 ms", Verdict(pasteMs, 50)});
    }

    {
        const double dtuctlMs = Ms("BM_CheckDtuctl1000");
        const double bareMs = Ms("BM_CheckBare1000");
        rows.push_back({"dtuctl check of a 1000-variable project, start to exit", Time(dtuctlMs),
                        "a bare QCoreApplication program reading the same file: " + Time(bareMs),
                        Fixed(dtuctlMs / bareMs, 2), "≤ 5.5", Verdict(dtuctlMs / bareMs, 5.5)});
    }

    if (startSkipped_.empty()) {
        const double appMs = Ms("BM_StartDtuconfig");
        const double minMs = Ms("BM_StartMinimal");
        const double textMs = Ms("BM_StartMinimalText");
        rows.push_back({"Start of dtuconfig to its first frame (Xvfb)", Time(appMs),
                        "the minimal window with one Chinese label: " + Time(textMs), Fixed(appMs / textMs, 2),
                        "≤ 1.35", Verdict(appMs / textMs, 1.35)});
        rows.push_back({"the same start, for scale", Time(appMs),
                        "minimal Qt Widgets program, one empty window: " + Time(minMs), Fixed(appMs / minMs, 2), "",
                        "for information"});
        // Resident memory split as the kernel counts it, beside the peak.
        const auto split = [this](const std::string& key, const std::string& when) {
            // The counter names are put together from the moment: "first" reads first_anon_kB,
            // first_file_kB and first_font_kB. The fonts are part of the file-backed figure, not
            // an addition to it.
            return "anonymous " + MiB(Counter(key, when + "_anon_kB")) + ", file-backed "
                   + MiB(Counter(key, when + "_file_kB")) + " (fonts " + MiB(Counter(key, when + "_font_kB")) + ")";
        };
        const double firstKb = Counter("BM_StartDtuconfig", "first_kB");
        const double openKb = Counter("BM_StartDtuconfig", "open_kB");
        const double minKb = Counter("BM_StartMinimal", "first_kB");
        const double textKb = Counter("BM_StartMinimalText", "first_kB");
        rows.push_back({"Peak memory (VmHWM) of dtuconfig at its first frame",
                        MiB(firstKb) + "; " + split("BM_StartDtuconfig", "first"),
                        "the minimal window with one Chinese label: " + MiB(textKb) + "; "
                            + split("BM_StartMinimalText", "first"),
                        Fixed(firstKb / textKb, 2), "≤ 1.3", Verdict(firstKb / textKb, 1.3)});
        rows.push_back({"the same peak, for scale", MiB(firstKb),
                        "minimal Qt Widgets program, one empty window: " + MiB(minKb) + "; "
                            + split("BM_StartMinimal", "first"),
                        Fixed(firstKb / minKb, 2), "", "for information"});
        rows.push_back({"Peak memory of dtuconfig with a 1000-variable project opened through its file dialog",
                        MiB(openKb) + "; " + split("BM_StartDtuconfig", "open"),
                        "the minimal window with one Chinese label: " + MiB(textKb), Fixed(openKb / textKb, 2), "",
                        "for information"});
    } else {
        // One row stands in for the whole start-up group and carries the reason, so the gap is
        // visible in the table.
        rows.push_back({"Start of dtuconfig, and its peak memory", "skipped: " + startSkipped_, "", "", "≤ 1.2",
                        "not measured"});
    }

    std::ostream& out = std::cout;
    utsname host{};
    ::uname(&host);
    out << "\nMachine: " << ::sysconf(_SC_NPROCESSORS_ONLN) << " processors online (nproc), " << CpuModel() << ", "
        << host.sysname << " " << host.release;
    // Asks for the one-minute average only. The call returns how many values it filled in, so the
    // phrase is left out when there is none.
    if (double load[1]; ::getloadavg(load, 1) == 1)
        out << ", load average " << Fixed(load[0], 2) << " at the end";
    out << "\n";
    // The same folder that BenchPath uses, so the file system named below is the one the fixtures
    // are on.
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    // The counts for download, fast download, log memory and station are literal text and have to
    // be changed together with the benchmarks that set them.
    if (options_.Quick)
        out << "Run: quick (one repetition, small sizes; figures are only indicative)";
    else
        out << "Run: medians of " << options_.Repetitions << " repetitions (download 3, fast download 7, log memory 5, station 5, start-up "
            << options_.Launches << " launches each), repetitions of all benchmarks interleaved at random";
    out << "; Release; files in " << temp.string() << " (" << FolderKind(temp) << ")\n\n";
    out << "| What | Measured | Side by side with | Ratio | Target | Result |\n";
    out << "|---|---|---|---|---|---|\n";
    for (const Row& r : rows)
        out << "| " << r.What << " | " << r.Measured << " | " << r.Against << " | " << r.Ratio << " | " << r.Target
            << " | " << r.Verdict << " |\n";
    // The leading line break leaves an empty line after the table, which ends it in Markdown, so
    // failures read as paragraphs of their own.
    for (const std::string& e : errors_)
        out << "\nFAILED " << e << "\n";
    out.flush();
}
