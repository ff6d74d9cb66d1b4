// dtu_bench: every benchmark of bench_*.cpp, then the side-by-side table.
// --quick: small sizes and one repetition, to check that they all still run.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstring>
#include <vector>

#include "AppSetup.h"
#include "BenchSupport.h"
#include "TableReporter.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns at every window it shows; nothing else is dropped.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            args.push_back(argv[i]);
    }
    // Repetitions of different benchmarks take turns, so a noisy moment of the
    // machine does not fall on one side of a ratio only.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!quick)
        args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    // The windows measured in this process draw offscreen, whatever the display;
    // the programs whose start is measured get an Xvfb of their own.
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* qtArgv[] = {argv[0], platform, offscreen, nullptr};
    static int qtArgc = 3;
    defaultHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication app(qtArgc, qtArgv);
    SetupApplication(app);

    const BenchOptions options = MakeOptions(quick);
    RegisterExportBenchmarks(options);
    RegisterOpenBenchmarks(options);
    RegisterSaveBenchmarks(options);
    RegisterDownloadBenchmarks(options);
    RegisterCheckBenchmarks(options);
    RegisterEditBenchmarks(options);
    RegisterTableBenchmarks(options);
    RegisterLogBenchmarks(options);
    RegisterStationBenchmarks(options);
    RegisterPlcBenchmarks(options);
    const std::vector<std::string> hostile = RegisterHostileBenchmarks(options);
    const std::string startSkipped = RegisterStartBenchmarks(options);

    TableReporter reporter(options, startSkipped);
    reporter.SetHostileFiles(hostile);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}
