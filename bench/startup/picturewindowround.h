#pragma once
#include <QString>

struct Instruments;
namespace pageprobes { class PictureProbe; }

// One start of the bare picture window: exec -> window mapped -> picture on
// screen, then its PSS. Empty when every figure was taken, else why not.
QString measurePictureWindow(Instruments &instruments, const QString &subject, const QString &program,
                             const pageprobes::PictureProbe &picture);
