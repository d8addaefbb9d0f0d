#pragma once
#include <QString>

struct Instruments;

// chromium --app, where the machine has it: one start on the portal (exec ->
// window mapped -> portal requested -> painted, idle CPU, PSS) and one on the
// game page (its PSS). Empty when every figure was taken, else why not.
QString measureChromium(Instruments &instruments, const QString &subject, const QString &program, int round);
