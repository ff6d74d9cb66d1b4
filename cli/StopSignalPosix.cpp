#include "StopSignal.h"

#include <signal.h>

namespace {

volatile sig_atomic_t stopSignal = 0;
struct sigaction oldInt {};
struct sigaction oldTerm {};

void OnStopSignal(int sig)
{
    stopSignal = sig;
}

} // namespace

StopOnSignal::StopOnSignal()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt);
    sigaction(SIGTERM, &action, &oldTerm);
}

StopOnSignal::~StopOnSignal()
{
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
}

bool StopOnSignal::Requested()
{
    return stopSignal != 0;
}

int StopOnSignal::Status()
{
    return 128 + stopSignal;
}
