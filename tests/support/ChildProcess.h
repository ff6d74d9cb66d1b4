#pragma once
// Starting a program under test as a child that cannot outlive the test program
// (PDEATHSIG), with its stdout and stderr on the given pipe ends.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

// Returns the child's pid, or -1. outFd/errFd: pipe ends to take the child's
// stdout/stderr, inFd one to give its stdin (-1 leaves the stream alone);
// closeFds are closed in the child.
inline pid_t StartChild(std::vector<std::string> args, int outFd, int errFd, std::initializer_list<int> closeFds,
                        int inFd = -1)
{
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    if (inFd >= 0)
        dup2(inFd, STDIN_FILENO);
    if (outFd >= 0)
        dup2(outFd, STDOUT_FILENO);
    if (errFd >= 0)
        dup2(errFd, STDERR_FILENO);
    for (int fd : closeFds)
        close(fd);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}
