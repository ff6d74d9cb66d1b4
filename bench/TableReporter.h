#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"

// Shows each benchmark's line on stderr as it ends, and at the end prints on
// stdout one table: every figure beside what it is measured against, the ratio
// and its target. Takes medians when there were repetitions.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // startSkipped: why the start-up benchmarks were left out, or empty.
    TableReporter(const BenchOptions& options, std::string startSkipped);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // The names of the hostile table files, by their benchmarks' arguments.
    void SetHostileFiles(std::vector<std::string> names) { hostile_ = std::move(names); }

    // A benchmark failed: its figures are missing from the table.
    bool Failed() const { return !errors_.empty(); }

private:
    struct Figure {
        double Ms = 0;
        std::map<std::string, double> Counters;
    };
    const Figure* Find(const std::string& key) const;
    double Ms(const std::string& key) const;
    double Counter(const std::string& key, const std::string& counter) const;

    BenchOptions options_;
    std::string startSkipped_;
    std::map<std::string, Figure> figures_;
    std::vector<std::string> errors_;
    std::vector<std::string> hostile_;
};
