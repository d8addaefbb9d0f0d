#pragma once
#include <chrono>
#include <functional>

// Every instant the benchmark takes comes from this one monotonic clock.
using Clock = std::chrono::steady_clock;

inline double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Calls check every two milliseconds until it gives true; false if it has not
// by the time limit.
bool pollUntil(std::chrono::milliseconds limit, const std::function<bool()> &check);

// Waits without polling anything.
void pause(std::chrono::milliseconds time);
