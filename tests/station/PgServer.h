#pragma once
// A PostgreSQL server of the tests' own: initdb and pg_ctl from Debian's
// postgresql package, run as an unprivileged user (postgres, else nobody, when
// the tests run as root), listening only on a Unix socket in a temporary
// folder; stopped and removed with the object, and also when the test program
// ends without destroying it (killed, aborted): a watchdog process of its own
// waits for the end of a pipe that only the test program holds.
#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

class PgServer {
public:
    PgServer() { start(); }
    // The watchdog stops the server and removes its folder once the pipe closes.
    ~PgServer()
    {
        if (watchdog_ <= 0)
            return;
        close(pipe_);
        int status = 0;
        waitpid(watchdog_, &status, 0);
    }
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    bool Running() const { return started_; }
    // Why it is not running.
    const std::string& Reason() const { return reason_; }
    // The server's folder: its socket, data and logs.
    const std::string& Dir() const { return dir_; }

    // A new, empty database on the server, as a URL for --db.
    std::string NewDatabase()
    {
        const std::string name = "t" + std::to_string(++databases_);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-admin"));
            db.setHostName(QString::fromStdString(dir_));
            db.setPort(Port);
            db.setUserName(QStringLiteral("dtu"));
            db.setDatabaseName(QStringLiteral("postgres"));
            if (db.open())
                QSqlQuery(db).exec(QString::fromStdString("CREATE DATABASE " + name));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("pg-admin"));
        return "postgresql://dtu@/" + name + "?host=" + dir_ + "&port=" + std::to_string(Port);
    }

    static constexpr int Port = 5432;

private:
    void start()
    {
        glob_t found{};
        if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) != 0 || found.gl_pathc == 0) {
            reason_ = "PostgreSQL is not installed (Debian package postgresql)";
            globfree(&found);
            return;
        }
        bin_ = std::filesystem::path(found.gl_pathv[found.gl_pathc - 1]).parent_path().string();
        globfree(&found);
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
            reason_ = "Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql)";
            return;
        }
        std::string pattern = "/tmp/dtu-pg-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            reason_ = "no temporary folder";
            return;
        }
        dir_ = pattern;
        if (!StartWatchdog()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
            reason_ = "cannot start the server's watchdog";
            return;
        }
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw)
                pw = getpwnam("nobody");
            if (!pw) {
                reason_ = "no unprivileged user to run PostgreSQL as";
                return;
            }
            uid_ = pw->pw_uid;
            gid_ = pw->pw_gid;
            if (chown(dir_.c_str(), uid_, gid_) != 0) {
                reason_ = "cannot hand the temporary folder to the server's user";
                return;
            }
        }
        if (!Run({bin_ + "/initdb", "-D", dir_ + "/data", "-A", "trust", "-U", "dtu", "-E", "UTF8", "--locale=C",
                  "--no-sync"})) {
            reason_ = "initdb failed (see " + dir_ + "/server.log)";
            return;
        }
        const std::string options = "-k " + dir_ + " -c listen_addresses= -p " + std::to_string(Port)
            + " -c fsync=off -c max_connections=40";
        if (!Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-o", options, "-l", dir_ + "/postgres.log", "-w", "-t", "60",
                  "start"})) {
            reason_ = "pg_ctl start failed";
            return;
        }
        started_ = true;
    }

    // A shell in a session of its own, deaf to the terminal's signals, that waits
    // for the end of the pipe, then stops the server (an immediate shutdown, a
    // kill after 10 s) and removes the folder. The test program's end is a
    // pipe's end whatever the cause; its children never hold the pipe (close on
    // exec).
    bool StartWatchdog()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        std::vector<std::string> args{"/bin/sh", "-c", R"(trap '' INT TERM HUP
cat >/dev/null
pid=$(head -n 1 "$1/data/postmaster.pid" 2>/dev/null)
if [ -n "$pid" ]; then
    kill -QUIT "$pid" 2>/dev/null
    n=0
    while kill -0 "$pid" 2>/dev/null && [ "$n" -lt 200 ]; do sleep 0.05; n=$((n + 1)); done
    kill -KILL "$pid" 2>/dev/null
fi
rm -rf "$1")", "pg-watchdog", dir_};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // Only what is safe after the fork of a program with threads.
            setsid();
            dup2(fds[0], STDIN_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[0]);
        if (pid < 0) {
            close(fds[1]);
            return false;
        }
        watchdog_ = pid;
        pipe_ = fds[1];
        return true;
    }

    // Runs a server program as the server's user; true when it exits with 0.
    bool Run(std::vector<std::string> args) const
    {
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string log = dir_ + "/server.log";
            if (FILE* f = std::fopen(log.c_str(), "a")) {
                dup2(fileno(f), STDOUT_FILENO);
                dup2(fileno(f), STDERR_FILENO);
            }
            if (uid_ != 0) {
                if (chown(log.c_str(), uid_, gid_) != 0 || setgroups(0, nullptr) != 0 || setgid(gid_) != 0
                    || setuid(uid_) != 0)
                    _exit(126);
            }
            if (chdir(dir_.c_str()) != 0)
                _exit(126);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string bin_, dir_, reason_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    pid_t watchdog_ = 0;
    int pipe_ = -1;  // the watchdog's end of the test program
    bool started_ = false;
    std::atomic<int> databases_{0};
};

// One server for the whole test program, started at its first use.
inline PgServer& SharedPgServer()
{
    static PgServer server;
    return server;
}
