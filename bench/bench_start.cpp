// Start of dtuconfig to its first frame on screen, and its peak memory with a full
// project open, beside a minimal Qt Widgets program; all under one Xvfb.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "ProbeMemory.h"
#include "ProjectFile.h"

// Starts programs as child processes and takes the time from the spawn to the first frame each one
// reports. All of them draw on one Xvfb server, started on first use. Run gives the child that
// display and a pipe on descriptor 3, then reads one report line for the first frame and, with a
// project, a second for the open. The benchmarks start each program once untimed, then pass the
// reported time to the library as manual time and the memory figures as counters.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Tries the folders of PATH in order and returns the first entry that may be executed, or an empty
// string when there is none.
std::string FindInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= dirs.size()) {
        // The last folder has no colon after it, so find returns npos and min turns that into the
        // end of the string. For "/usr/bin:/bin" the ends are 8 and 13; begin then becomes 14,
        // past the size, and the loop stops.
        const size_t end = std::min(dirs.find(':', begin), dirs.size());
        const std::string candidate = dirs.substr(begin, end - begin) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}

// Reads one line from fd, waiting until the deadline; empty when none came.
std::string ReadLine(int fd, Clock::time_point deadline)
{
    std::string line;
    for (;;) {
        // Worked out again for each byte, so the deadline bounds the whole line and not each wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        char c;
        // One byte at a time, so nothing after the newline is taken and the next call finds the
        // next line whole. A closed pipe makes read return 0, which ends the wait early when the
        // child has gone; a line begun but not finished is dropped.
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 || ::read(fd, &c, 1) != 1)
            return {};
        if (c == '\n')
            return line;
        line += c;
    }
}

// Waits up to waitMs for the child, then kills it.
void Reap(pid_t pid, int waitMs)
{
    // Looks every 5 ms, so 2000 ms means up to 400 tries. After the kill the wait blocks, which
    // collects the child and leaves no zombie.
    for (int waited = 0; waited < waitMs; waited += 5) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// One Xvfb for the whole run, on a display number it picks itself; it dies with the run.
class XvfbServer {
public:
    // The static is built on the first call and destroyed at the normal end of the run, which
    // stops the server.
    static XvfbServer& Get()
    {
        static XvfbServer server;
        return server;
    }

    bool Ok() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    const std::string& Error() const { return error_; }

    ~XvfbServer()
    {
        // The value stays -1 when no server was started, and kill with -1 would signal every
        // process it may reach.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            Reap(pid_, 2000);
        }
    }

private:
    XvfbServer()
    {
        const std::string exe = FindInPath("Xvfb");
        int fds[2];
        if (exe.empty() || ::pipe(fds) != 0) {
            error_ = "no Xvfb installed";
            return;
        }
        // Taken before the fork so that the child can compare it with its own parent.
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died before prctl took effect, the death signal would not come. A
            // changed parent shows this, and the child leaves at once.
            if (::getppid() != parent)
                _exit(127);
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            // This pipe is made without close-on-exec, so its write end stays open in Xvfb under
            // the same number, and Xvfb writes its display number there.
            const std::string fd = std::to_string(fds[1]);
            ::execl(exe.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                    "tcp", "-noreset", static_cast<char*>(nullptr));
            // Reached only when execl failed. _exit ends the child without running the exit
            // handlers and static destructors it copied from the benchmark.
            _exit(127);
        }
        ::close(fds[1]);
        // The parent has closed its own write end by now; otherwise a server that died at once
        // would not end the pipe, and the read would last the full 15 seconds.
        const std::string number = ReadLine(fds[0], Clock::now() + std::chrono::seconds(15));
        ::close(fds[0]);
        if (number.empty())
            error_ = "Xvfb did not start";
        else
            display_ = ":" + number;
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

// What one start gave. Opened and Rows are filled only when a project was asked for, Rows from the
// last number of its report.
struct Launch {
    std::string Error;   // empty when the program reported as it should
    double ShownMs = 0;  // from the spawn to the first frame on screen
    ProbeMemory Shown;   // memory then
    ProbeMemory Opened;  // and with the project open and the list painted
    long Rows = 0;
};

// A report line of StartProbe.h: what, when, memory, extra.
bool ParseReport(const std::string& line, const char* expected, Clock::time_point& at, ProbeMemory& m, long& extra)
{
    char what[16] = {};
    long long ns = 0;
    // The width of 15 leaves room for the terminator in what. All seven fields must be there and
    // the word must be the expected one, so a report of another kind is refused.
    if (std::sscanf(line.c_str(), "%15s %lld %ld %ld %ld %ld %ld", what, &ns, &m.Peak, &m.Anon, &m.File, &m.Fonts,
                    &extra) != 7
        || std::strcmp(what, expected) != 0)
        return false;
    at = Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ns)));
    return true;
}

// Starts program on the Xvfb display with a pipe for its reports; with a project
// it waits for the open as well.
Launch Run(const std::string& program, const std::string& project)
{
    Launch result;
    XvfbServer& x = XvfbServer::Get();
    if (!x.Ok()) {
        result.Error = x.Error();
        return result;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Left out so that the child cannot pick another platform or display than the Xvfb one,
        // and so that no name appears twice once the new values are added.
        if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("DISPLAY=")
            || entry.starts_with("WAYLAND_DISPLAY=") || entry.starts_with("DTU_PROBE_"))
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + x.Display());
    env.push_back("DTU_PROBE_FD=3");
    if (!project.empty())
        env.push_back("DTU_PROBE_PROJECT=" + project);
    std::vector<char*> envp;
    // The pointers are taken only after env has its last entry, since adding another could move
    // the strings and leave them dangling.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    int fds[2];
    // Close-on-exec keeps both original ends out of the program. The copy made on descriptor 3
    // does not have the flag and so survives into it.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.Error = "no pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // Read just before the spawn, so creating the process and loading its libraries count towards
    // the time.
    const Clock::time_point start = Clock::now();
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // posix_spawn returns the error number itself, so strerror gets that value and not errno.
    if (spawned != 0) {
        ::close(fds[0]);
        result.Error = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }

    // One limit of 30 seconds for both reports together; a slow first frame leaves less time for
    // the open.
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    // The frame's time as the program took it (the same monotonic clock).
    Clock::time_point shownAt, openedAt;
    long unused = 0;
    if (!ParseReport(ReadLine(fds[0], deadline), "shown", shownAt, result.Shown, unused)) {
        result.Error = program + " showed no window";
    } else {
        result.ShownMs = std::chrono::duration<double, std::milli>(shownAt - start).count();
        if (!project.empty()
            && !ParseReport(ReadLine(fds[0], deadline), "opened", openedAt, result.Opened, result.Rows))
            result.Error = program + " did not open the project";
    }
    ::close(fds[0]);
    // With both reports read or given up, the program has up to 10 seconds to end by itself before
    // it is killed.
    Reap(pid, 10000);
    return result;
}

void MemoryCounters(benchmark::State& state, const std::string& when, const ProbeMemory& m)
{
    // The prefix tells the moments apart: "first" gives first_kB, first_anon_kB and so on.
    state.counters[when + "_kB"] = static_cast<double>(m.Peak);
    state.counters[when + "_anon_kB"] = static_cast<double>(m.Anon);
    state.counters[when + "_file_kB"] = static_cast<double>(m.File);
    state.counters[when + "_font_kB"] = static_cast<double>(m.Fonts);
}

// The first start of each program fills the system's caches (fonts, libraries).
void WarmUp(const std::string& program, bool& done)
{
    // The result is dropped, errors included; a program that cannot start is reported by the timed
    // run that follows.
    if (!done)
        Run(program, {});
    done = true;
}

void BM_StartDtuconfig(benchmark::State& state)
{
    // Static because the function is entered again for each repetition, and only the first needs
    // the warm-up.
    static bool warm = false;
    WarmUp(DTU_START_DTUCONFIG, warm);
    Launch last;
    for (auto _ : state) {
        last = Run(DTU_START_DTUCONFIG, FullProjectFile());
        if (!last.Error.empty()) {
            state.SkipWithError(last.Error.c_str());
            break;
        }
        // The library expects seconds, so 250 ms is passed as 0.25.
        state.SetIterationTime(last.ShownMs / 1000);
    }
    MemoryCounters(state, "first", last.Shown);
    MemoryCounters(state, "open", last.Opened);
    // Checked only after a good launch, so that the first error's message stands.
    if (last.Error.empty() && last.Rows != MaxVarCount)
        state.SkipWithError("the list does not hold the project's variables");
}

// Shared by the plain programs: they get no project, so only the first frame is awaited and
// reported. The caller owns the warm flag, which keeps one for each program.
void StartMinimal(benchmark::State& state, const std::string& program, bool& warm)
{
    WarmUp(program, warm);
    Launch last;
    for (auto _ : state) {
        last = Run(program, {});
        if (!last.Error.empty()) {
            state.SkipWithError(last.Error.c_str());
            break;
        }
        state.SetIterationTime(last.ShownMs / 1000);
    }
    MemoryCounters(state, "first", last.Shown);
}

void BM_StartMinimal(benchmark::State& state)
{
    static bool warm = false;
    StartMinimal(state, DTU_START_MINIMAL, warm);
}

void BM_StartMinimalText(benchmark::State& state)
{
    static bool warm = false;
    StartMinimal(state, DTU_START_MINIMAL_TEXT, warm);
}

} // namespace

// Returns an empty string once the rows are registered, or the server's error with none
// registered.
std::string RegisterStartBenchmarks(const BenchOptions& o)
{
    // Started here, so that a machine where it cannot run skips these rows.
    if (const XvfbServer& x = XvfbServer::Get(); !x.Ok())
        return x.Error();
    for (auto* b : {benchmark::RegisterBenchmark("BM_StartDtuconfig", BM_StartDtuconfig),
                    benchmark::RegisterBenchmark("BM_StartMinimal", BM_StartMinimal),
                    benchmark::RegisterBenchmark("BM_StartMinimalText", BM_StartMinimalText)}) {
        // Manual time, because the span ends at a moment reported by the child and leaves out its
        // shutdown. Each repetition is one launch.
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        if (o.Launches > 1)
            b->Repetitions(o.Launches)->ReportAggregatesOnly(true);
    }
    return {};
}
