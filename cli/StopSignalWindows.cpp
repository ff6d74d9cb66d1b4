#include <signal.h>

#include "StopSignal.h"

namespace {

volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int sig)
{
    stopSignal = sig;
    signal(sig, OnStopSignal);
}

} // namespace

struct StopOnSignal::Saved {
    void (*Int)(int) = SIG_DFL;
    void (*Term)(int) = SIG_DFL;
};

StopOnSignal::StopOnSignal() : saved_(new Saved)
{
    saved_->Int = signal(SIGINT, OnStopSignal);
    saved_->Term = signal(SIGTERM, OnStopSignal);
}

StopOnSignal::~StopOnSignal()
{
    signal(SIGINT, saved_->Int);
    signal(SIGTERM, saved_->Term);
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
