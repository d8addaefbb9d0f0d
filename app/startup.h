#pragma once
#include <functional>

class QString;

// The process entry's guard: runs the client and gives its exit status; any
// exception that reaches it is shown in the standard error box (an unknown one
// with an empty message) and the status is 0.
int runGuarded(const std::function<int()> &client);

// A start that could neither become the client nor hand over to the running
// one: the player is told why in an error box, and the exit status is 1.
int refuseStart(const QString &reason);
