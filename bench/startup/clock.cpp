/*
 * Polls a condition in two-millisecond steps against a steady-clock deadline, and sleeps plainly
 * for fixed waits.
 */
#include "bench/startup/clock.h"

#include <thread>

bool pollUntil(std::chrono::milliseconds limit, const std::function<bool()> &check)
{
    const Clock::time_point end = Clock::now() + limit;
    // check always runs at least once, even with a zero limit.
    while (!check()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void pause(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}
