#pragma once
// Programs run to their end from a benchmark.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// Runs the program, its stderr dropped and its stdout kept in out (dropped
// without out); empty, or what went wrong. A status other than expected is wrong.
inline std::string RunToEnd(std::vector<std::string> args, std::string* out = nullptr, int expected = 0)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (out && ::pipe(pipeEnds) != 0)
        return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (out) {
        ::close(pipeEnds[1]);
        out->clear();
        char buffer[4096];
        ssize_t got = 0;
        while (spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            out->append(buffer, static_cast<size_t>(got));
        ::close(pipeEnds[0]);
    }
    if (spawned != 0)
        return "cannot start " + args[0] + ": " + std::strerror(spawned);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected)
        return args[0] + " failed";
    return {};
}

// A program run through dtu_peak_of: its exit status, peak memory and time.
struct Measured {
    int Status = -1;
    long PeakKb = 0;
    double Ms = 0;
};

inline std::string RunMeasured(const std::string& peakOf, std::vector<std::string> args, Measured& m)
{
    args.insert(args.begin(), peakOf);
    std::string out;
    std::string error = RunToEnd(args, &out);
    if (error.empty() && std::sscanf(out.c_str(), "%d %ld %lf", &m.Status, &m.PeakKb, &m.Ms) != 3)
        error = "no measurement from " + peakOf;
    return error;
}

// The program run to its end once per repetition; a failure ends the benchmark
// with its reason.
inline void RunEach(benchmark::State& state, const std::vector<std::string>& args)
{
    for (auto _ : state) {
        const std::string error = RunToEnd(args);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
