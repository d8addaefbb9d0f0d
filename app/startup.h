#pragma once
#include <functional>

// The process entry's guard: runs the client and shows any exception that reaches
// it in the standard error box (an unknown one with an empty message). The exit
// status is 0 on every path.
int runGuarded(const std::function<void()> &client);
