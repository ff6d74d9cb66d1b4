#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "PgServer.h"

namespace {

// The child of PgServerTest: starts a server, says its folder and the server's
// pid, and ends without destroying it, by kill -9 or abort().
int StartServerThenDie(const char* how)
{
    PgServer server;
    if (!server.Running()) {
        std::printf("SKIP %s\n", server.Reason().c_str());
        return 0;
    }
    std::string pid;
    std::ifstream(server.Dir() + "/data/postmaster.pid") >> pid;
    std::printf("%s %s\n", server.Dir().c_str(), pid.c_str());
    std::fflush(stdout);
    if (std::strcmp(how, "abort") == 0)
        std::abort();
    std::raise(SIGKILL);
    return 1;
}

} // namespace

// Qt SQL finds its drivers through the application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--pg-server-then") == 0)
        return StartServerThenDie(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
