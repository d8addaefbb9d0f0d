#pragma once
#include <QString>

struct Instruments;

// One start of the bare web view on the portal: exec -> window mapped -> portal
// requested -> painted, idle CPU and PSS; then a plain navigation to the game
// page, its PSS, and after going back to the portal a second one. Empty when
// every figure was taken, else why not.
QString measureWebView(Instruments &instruments, const QString &subject, const QString &program, int round);
