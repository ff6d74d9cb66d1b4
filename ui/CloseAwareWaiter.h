#pragma once
#include "Waiter.h"

// Passes the waits on to another waiter, and counts as cancelled once the window
// has been asked to close, so a running command ends cleanly.
class CloseAwareWaiter : public Waiter {
public:
    CloseAwareWaiter(Waiter& inner, const bool& closeRequested) : inner_(inner), closeRequested_(closeRequested) {}

    void Sleep(int ms) override { inner_.Sleep(ms); }
    uint32_t TickMs() override { return inner_.TickMs(); }
    void HandleEvents() override { inner_.HandleEvents(); }
    void IdleStep() override { inner_.IdleStep(); }
    bool Cancelled() const override { return closeRequested_ || inner_.Cancelled(); }

private:
    Waiter& inner_;
    const bool& closeRequested_;
};
