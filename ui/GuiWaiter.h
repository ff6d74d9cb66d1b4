#pragma once
#include <QElapsedTimer>

#include "Waiter.h"

// The window's waiter: while a device command waits, the window keeps painting and
// its timers run (input is held off, and closing is turned into a cancel, by the
// window itself).
class GuiWaiter : public Waiter {
public:
    GuiWaiter();

    void Sleep(int ms) override;
    uint32_t TickMs() override;
    void HandleEvents() override;
    void IdleStep() override;

private:
    static constexpr qint64 EventsEveryMs = 16;  // a frame

    QElapsedTimer clock_;
    qint64 lastEventsMs_ = -EventsEveryMs;
};
