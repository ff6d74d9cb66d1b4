#include <signal.h>

#include "StopSignal.h"

namespace {

volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int sig)
{
    stopSignal = sig;
}

} // namespace

struct StopOnSignal::Saved {
    struct sigaction Int {};
    struct sigaction Term {};
};

StopOnSignal::StopOnSignal() : saved_(new Saved)
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &saved_->Int);
    sigaction(SIGTERM, &action, &saved_->Term);
}

StopOnSignal::~StopOnSignal()
{
    sigaction(SIGINT, &saved_->Int, nullptr);
    sigaction(SIGTERM, &saved_->Term, nullptr);
    delete saved_;
}

bool StopOnSignal::Requested()
{
    return stopSignal != 0;
}

int StopOnSignal::Status()
{
    return 128 + stopSignal;
}
