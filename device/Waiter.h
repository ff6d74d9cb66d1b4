#pragma once
#include <cstdint>

// Time as the device commands see it, handed in so tests run in no wall time.
class Waiter {
public:
    virtual ~Waiter() = default;

    // Blocking wait of the calling thread.
    virtual void Sleep(int ms) = 0;
    // Millisecond tick counter; may wrap.
    virtual uint32_t TickMs() = 0;
    // Handles the window events already pending and returns at once, without
    // waiting for more (a no-op without windows).
    virtual void HandleEvents() = 0;
    // One step of a responsive wait: window events handled for about a millisecond.
    virtual void IdleStep()
    {
        HandleEvents();
        Sleep(1);
    }
    // The user asked to stop (closing the window): exchanges give up at once.
    virtual bool Cancelled() const { return false; }
};
