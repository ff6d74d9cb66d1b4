#pragma once
#include "Waiter.h"

// The waiter of programs without windows: real sleeps, a steady clock, no events
// (a responsive wait's steps are plain short sleeps).
class SleepWaiter : public Waiter {
public:
    void Sleep(int ms) override;
    uint32_t TickMs() override;
    void HandleEvents() override;
};
