#pragma once
// Runs the real dtuctl for a test and collects its stdout, stderr and exit status.
// The child dies with the test program (PDEATHSIG) and is killed when the object
// goes, so a failing assertion leaves nothing running.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "BinDir.h"
#include "ChildProcess.h"

struct CliResult {
    int Status = -1;  // -1: killed or did not start
    std::string Out;
    std::string Err;
};

class CliProcess {
public:
    // input: the child's standard input, all of it.
    explicit CliProcess(std::vector<std::string> args, const std::string& input = {})
    {
        args.insert(args.begin(), BinDir() + "/cli/dtuctl");
        int out[2], err[2], in[2];
        if (pipe(out) != 0 || pipe(err) != 0 || pipe(in) != 0)
            return;
        pid_ = StartChild(args, out[1], err[1], {out[0], out[1], err[0], err[1], in[0], in[1]}, in[0]);
        close(out[1]);
        close(err[1]);
        close(in[0]);
        // Small enough for the pipe's buffer: written at once.
        [[maybe_unused]] const ssize_t written = write(in[1], input.data(), input.size());
        close(in[1]);
        out_ = out[0];
        err_ = err[0];
    }

    ~CliProcess()
    {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {out_, err_})
            if (fd >= 0)
                close(fd);
    }

    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void Signal(int sig)
    {
        if (pid_ > 0 && !reaped_)
            kill(pid_, sig);
    }

    // Reads both streams to their end and reaps the child. A child still running
    // after limitMs (a hung test, not a timing check) is killed.
    CliResult Wait(int limitMs = 60000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (out_ >= 0 || err_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                kill(pid_, SIGKILL);
                break;
            }
            pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) < 0)
                break;
            Drain(fds[0], out_, result_.Out);
            Drain(fds[1], err_, result_.Err);
        }
        if (pid_ > 0 && !reaped_) {
            int st = 0;
            waitpid(pid_, &st, 0);
            reaped_ = true;
            result_.Status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        }
        return result_;
    }

private:
    static void Drain(const pollfd& p, int& fd, std::string& into)
    {
        if (fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
            return;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<size_t>(n));
            return;
        }
        close(fd);
        fd = -1;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool reaped_ = false;
    CliResult result_;
};

inline CliResult RunCli(std::vector<std::string> args, int limitMs = 60000)
{
    return CliProcess(std::move(args)).Wait(limitMs);
}
