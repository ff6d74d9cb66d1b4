#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A zombie, which no one may have reaped yet, runs no more.
bool Runs(pid_t pid)
{
    if (kill(pid, 0) != 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t name = line.rfind(')');
    return name == std::string::npos || line.compare(name, 3, ") Z") != 0;
}

} // namespace

// The tests' PostgreSQL server never outlives its test program: killed or
// aborted with the server running, the program leaves neither the server nor its
// folder behind (PgServer.h, its watchdog).
TEST(PgServerTest, ATestProgramThatDiesLeavesNoServerRunning)
{
    for (const char* how : {"kill", "abort"}) {
        SCOPED_TRACE(how);
        QProcess child;
        child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--pg-server-then"), QString::fromLatin1(how)});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QStringList said = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (said.value(0) == QStringLiteral("SKIP"))
            GTEST_SKIP() << "PostgreSQL tests SKIPPED: " << said.mid(1).join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
        ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char(' ')).toStdString();
        const std::filesystem::path dir = said[0].toStdString();
        const pid_t server = said[1].toInt();
        ASSERT_GT(server, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((Runs(server) || std::filesystem::exists(dir)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(Runs(server)) << "the server " << server << " still runs";
        EXPECT_FALSE(std::filesystem::exists(dir)) << dir;
    }
}
