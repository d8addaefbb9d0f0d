#pragma once
#include <QLoggingCategory>
#include <QString>

// Diagnostic lines, one message per line at the info level, in a category per
// area (stderr by default; the journal when Qt logs there). Written with
// qCInfo(category), which builds no text while the category is off.
Q_DECLARE_LOGGING_CATEGORY(lcBridge) // "lorvane.bridge": the bridge's connections and refusals
Q_DECLARE_LOGGING_CATEGORY(lcPage)   // "lorvane.page": loads, page processes, permissions, downloads, notifications
Q_DECLARE_LOGGING_CATEGORY(lcWindow) // "lorvane.window": the windows' hand-offs, keys and tray
Q_DECLARE_LOGGING_CATEGORY(lcApp)    // "lorvane.app": start-up, renderer, signals, second starts, desktop entries

namespace lorvane {

// The local date and time as the user's short date, a blank and the long time.
QString debugDateTime();

}
