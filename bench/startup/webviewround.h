#pragma once
#include <QString>

struct Instruments;

// One start of the bare web view on the portal: exec -> window mapped -> portal
// requested -> painted, idle CPU and PSS; then a click on the portal's plain
// link to its own game page -> requested -> painted, its PSS, and after going
// back to the portal the same click again. Empty when every figure was taken,
// else why not.
QString measureWebView(Instruments &instruments, const QString &subject, const QString &program, int round);
