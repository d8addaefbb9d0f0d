#pragma once
#include <QLoggingCategory>
#include <QString>

// Diagnostic lines: one message per line in the "lorvane" logging category
// (stderr by default; the journal when Qt logs there).
Q_DECLARE_LOGGING_CATEGORY(lcClient)

namespace lorvane {

void debugLine(const QString &line);
// The local date and time as the user's short date, a blank and the long time.
QString debugDateTime();

}
