/*
 * Starts a private cupsd as a child process and hands back the file its print queue delivers. The
 * constructor works in a fixed order: folder, configuration, backend script, start, wait for the
 * socket, environment. A step that fails sets reason_ and returns early, so a caller looks at
 * Reason() before printing. A job goes through cupsd to the backend script, which puts it at
 * JobPath(), where WaitForJob polls for it. CUPS_SERVER belongs to the whole process, so two
 * instances alive together would overwrite each other's setting.
 */
#pragma once
// A CUPS server of the test's own, in a temporary folder, listening on a socket
// there, with one raw queue "labels" whose backend writes each job into a file.
// The process's CUPS_SERVER points at it while it lives.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "FileBytes.h"

class CupsServer {
public:
    CupsServer()
    {
        const std::string cupsd = "/usr/sbin/cupsd";
        if (access(cupsd.c_str(), X_OK) != 0) {
            reason_ = "cupsd (cups-daemon) is not installed";
            return;
        }
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/dtu-cups-XXXXXX";
        if (!mkdtemp(pattern)) {
            reason_ = "no temporary folder";
            return;
        }
        dir_ = pattern;
        // mkdtemp makes the folder with mode 0700; CUPS's own user could not pass through it to
        // reach out/.
        chmod(dir_.c_str(), 0755);
        for (const char* sub : {"spool", "tmp", "cache", "state", "out", "bin/backend"})
            std::filesystem::create_directories(dir_ + "/" + sub);
        // Backends and jobs run as CUPS's own user when the server runs as root.
        chmod((dir_ + "/out").c_str(), 0777);
        // ServerBin replaces the whole program folder, so the installed helper programs are linked
        // in beside the test's own backend.
        std::filesystem::create_directory_symlink("/usr/lib/cups/daemon", dir_ + "/bin/daemon");
        Write("cupsd.conf", "Listen " + Socket() + "\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                            "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n");
        Write("cups-files.conf", "ServerRoot " + dir_ + "\nRequestRoot " + dir_ + "/spool\nTempDir " + dir_
                                     + "/tmp\nCacheDir " + dir_ + "/cache\nStateDir " + dir_ + "/state\nServerBin "
                                     + dir_ + "/bin\nDataDir /usr/share/cups\nAccessLog " + dir_
                                     + "/access_log\nErrorLog " + dir_ + "/error_log\nPageLog " + dir_
                                     + "/page_log\nPrintcap " + dir_ + "/printcap\n");
        Write("printers.conf", "<Printer labels>\nState Idle\nAccepting Yes\nDeviceURI tofile:" + JobPath()
                                   + "\n</Printer>\n");
        // CUPS calls a backend without arguments to list devices, otherwise with the job's file as
        // sixth argument or the job on standard input. The rename at the end keeps a half-written
        // job from appearing under the awaited name.
        Write("bin/backend/tofile",
              "#!/bin/sh\n"
              "[ $# -eq 0 ] && { echo 'file tofile \"Unknown\" \"Job into a file\"'; exit 0; }\n"
              "out=${DEVICE_URI#tofile:}\n"
              "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi >\"$out.part\" && chmod 644 \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        chmod((dir_ + "/bin/backend/tofile").c_str(), 0755);
        pid_ = StartChild({cupsd, "-f", "-c", dir_ + "/cupsd.conf", "-s", dir_ + "/cups-files.conf"}, -1, -1, {});
        for (int waited = 0; waited < 10000 && !std::filesystem::exists(Socket()); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!std::filesystem::exists(Socket())) {
            reason_ = "cupsd did not start: " + FileBytes(dir_ + "/error_log");
            return;
        }
        setenv("CUPS_SERVER", Socket().c_str(), 1);
    }

    ~CupsServer()
    {
        // The guard matters: kill with pid -1 would signal every process this user may signal.
        // Waiting for the exit keeps cupsd from writing into the folder while it is removed.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        unsetenv("CUPS_SERVER");
        if (!dir_.empty()) {
            // The overload with an error code does not throw for a file system error, which in a
            // destructor would end the process.
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Why the server is not there; empty when it runs.
    const std::string& Reason() const { return reason_; }
    const std::string& Dir() const { return dir_; }

    // The bytes of the job the queue printed, waiting up to limitMs for it.
    std::string WaitForJob(int limitMs = 20000) const
    {
        for (int waited = 0; waited < limitMs && !std::filesystem::exists(JobPath()); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The file stays after reading, so a second call returns at once and does not wait for
        // another job.
        return FileBytes(JobPath());
    }

private:
    std::string Socket() const { return dir_ + "/cups.sock"; }
    std::string JobPath() const { return dir_ + "/out/job"; }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
    }

    std::string dir_, reason_;
    pid_t pid_ = -1;
};
