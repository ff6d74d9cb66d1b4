#pragma once
// A virtual clock for the device commands: Sleep advances it at once and records
// the wait, HandleEvents and IdleStep advance it by EventStepMs. Point SharedLog at a
// FakeTransport's Log to see sleeps between its reads and writes:
//
//   FakeWaiter waiter;
//   waiter.SharedLog = &fake.Log;
//   waiter.CancelAtSleep = 5;  // Cancelled() turns true during the fifth sleep
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Waiter.h"

class FakeWaiter : public Waiter {
public:
    uint32_t Now = 0;
    std::vector<int> Sleeps;
    int EventCalls = 0;
    int EventStepMs = 10;
    bool IsCancelled = false;
    int CancelAtSleep = 0;
    std::vector<std::string>* SharedLog = nullptr;
    std::function<void()> OnSleep;  // runs at every sleep, as the window's events would

    void Sleep(int ms) override
    {
        if (OnSleep)
            OnSleep();
        Sleeps.push_back(ms);
        Now += static_cast<uint32_t>(ms);
        if (SharedLog)
            SharedLog->push_back("sleep " + std::to_string(ms));
        if (CancelAtSleep > 0 && static_cast<int>(Sleeps.size()) == CancelAtSleep)
            IsCancelled = true;
    }
    uint32_t TickMs() override { return Now; }
    void HandleEvents() override
    {
        ++EventCalls;
        Now += static_cast<uint32_t>(EventStepMs);
    }
    void IdleStep() override { HandleEvents(); }
    bool Cancelled() const override { return IsCancelled; }
};
