/*
 * Waits by blocking the calling thread and reads time from the steady clock.
 */
#include "SleepWaiter.h"

#include <chrono>
#include <thread>

void SleepWaiter::Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint32_t SleepWaiter::TickMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The narrowed count wraps about every 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SleepWaiter::HandleEvents()
{
}
