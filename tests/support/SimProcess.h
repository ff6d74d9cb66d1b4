#pragma once
// Runs dtusim for a test: the child is killed when the object goes, when the test
// program dies (PDEATHSIG) and at worst by its own --duration.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <string_view>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BinDir.h"
#include "ChildProcess.h"

class SimProcess {
public:
    // program: dtusim, or plcsim.
    explicit SimProcess(std::vector<std::string> args, const std::string& program = "dtusim")
    {
        const std::string exe = BinDir() + "/sim/" + program;
        // A test's own --duration, later on the line, wins.
        args.insert(args.begin(), {exe, "--duration", "30"});
        int out[2];
        if (pipe(out) != 0)
            return;
        pid_ = StartChild(args, out[1], -1, {out[0], out[1]});
        close(out[1]);
        out_ = out[0];
        Path = ReadLine(5000);
    }

    ~SimProcess()
    {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            close(out_);
    }

    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The terminal's path, the first line the simulator prints; empty if it failed.
    std::string Path;

    void Signal(int sig) { kill(pid_, sig); }

    // Waits for the exit (killing the child after waitMs); the exit status, or -1
    // for a death by signal.
    int Wait(int waitMs = 5000)
    {
        if (exited_)
            return status_;
        for (int waited = 0; waited < waitMs; waited += 10) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_)
                return Reaped(st);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        int st = 0;
        waitpid(pid_, &st, 0);
        return Reaped(st);
    }

    int Stop(int sig = SIGTERM)
    {
        Signal(sig);
        return Wait();
    }

    // A line of the simulator's stdout, without its LF; empty after waitMs.
    std::string ReadLine(int waitMs = 2000)
    {
        std::string line;
        while (ReadByteInto(line, waitMs))
            if (line.back() == '\n') {
                line.pop_back();
                return line;
            }
        return line;
    }

    // Everything the simulator printed after its first line, up to its exit.
    std::string RestOfOutput()
    {
        std::string text;
        while (ReadByteInto(text, 2000)) {
        }
        return text;
    }

private:
    bool ReadByteInto(std::string& text, int waitMs)
    {
        pollfd p{out_, POLLIN, 0};
        char c;
        if (out_ < 0 || poll(&p, 1, waitMs) <= 0 || read(out_, &c, 1) != 1)
            return false;
        text += c;
        return true;
    }

    int Reaped(int st)
    {
        exited_ = true;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return status_;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    int status_ = -1;
};

// The other end, as a program without Qt opens a serial port.
class SimClient {
public:
    explicit SimClient(const std::string& path)
    {
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        if (fd_ >= 0 && tcgetattr(fd_, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~SimClient()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    SimClient(const SimClient&) = delete;
    SimClient& operator=(const SimClient&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Send(const std::string& bytes) { [[maybe_unused]] auto n = write(fd_, bytes.data(), bytes.size()); }

    // Reads until the bytes end with one of tails, the line hangs up or waitMs pass
    // without a byte. Reads counts the reads that brought bytes.
    std::string ReadUntil(std::initializer_list<std::string_view> tails, int waitMs = 2000)
    {
        std::string got;
        Reads = 0;
        HungUp = false;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, waitMs) <= 0)
                return got;
            char buf[256];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) {
                HungUp = n == 0 || errno == EIO;
                if (HungUp || errno != EAGAIN)
                    return got;
                continue;
            }
            ++Reads;
            got.append(buf, static_cast<size_t>(n));
            for (std::string_view tail : tails)
                if (std::string_view(got).ends_with(tail))
                    return got;
        }
    }

    // Sends a command and returns the reply up to its verdict (or what came).
    std::string Ask(const std::string& command, int waitMs = 2000)
    {
        Send(command);
        return ReadUntil({"OK\r\n", "ERROR\r\n"}, waitMs);
    }

    int Reads = 0;
    bool HungUp = false;

private:
    int fd_ = -1;
};
