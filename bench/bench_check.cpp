// `dtuctl check` of a full project, from its start to its exit, beside a bare
// Qt Core program that reads the same file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ProjectFile.h"

extern char** environ;

namespace {

// Runs the program to its end, its output dropped; empty, or what went wrong.
std::string RunToEnd(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return "cannot start " + args[0] + ": " + std::strerror(spawned);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return args[0] + " failed";
    return {};
}

void RunEach(benchmark::State& state, const std::vector<std::string>& args)
{
    for (auto _ : state) {
        const std::string error = RunToEnd(args);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}

void BM_CheckDtuctl1000(benchmark::State& state)
{
    RunEach(state, {DTU_DTUCTL, "check", FullProjectFile()});
}

void BM_CheckBare1000(benchmark::State& state)
{
    RunEach(state, {DTU_CHECK_BARE, FullProjectFile()});
}

} // namespace

void RegisterCheckBenchmarks(const BenchOptions& o)
{
    Repeated(benchmark::RegisterBenchmark("BM_CheckDtuctl1000", BM_CheckDtuctl1000), o)->Unit(benchmark::kMillisecond);
    Repeated(benchmark::RegisterBenchmark("BM_CheckBare1000", BM_CheckBare1000), o)->Unit(benchmark::kMillisecond);
}
