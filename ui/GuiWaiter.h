#pragma once
#include <QElapsedTimer>

#include "Waiter.h"

// The window's waiter: while a device command waits, the window keeps painting and
// its timers run (input is held off by the window itself); closing the window
// cancels the wait.
class GuiWaiter : public Waiter {
public:
    GuiWaiter();

    void Sleep(int ms) override;
    uint32_t TickMs() override;
    void HandleEvents() override;
    bool Cancelled() const override { return cancelled_; }

    void Cancel() { cancelled_ = true; }
    void Reset() { cancelled_ = false; }

private:
    QElapsedTimer clock_;
    bool cancelled_ = false;
};
