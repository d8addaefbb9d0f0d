#pragma once
#include <QLatin1String>
#include <QString>

// The client's shortcuts to itself: a desktop entry on the desktop and one in the
// applications menu, made once and never replaced. No autostart entry.
namespace lorvane {

inline constexpr QLatin1String ShortcutName("Lorvane");

enum class ShortcutOutcome {
    Written,   // a new entry was saved
    Exists,    // a file (or a link to one) of that name is there already and was left alone
    NotNeeded, // the executable lies in the desktop folder itself
    Failed,    // no folder, a folder or dangling link at the entry's path, or a failing save
};

struct ShortcutReport {
    ShortcutOutcome desktop = ShortcutOutcome::Failed;
    ShortcutOutcome menu = ShortcutOutcome::Failed;
};

// Saves folder/name.desktop, starting target, with folder as its comment. The file
// is created exclusively (mode 0755 less the umask): whatever lies at the path,
// even a link that leads nowhere, is never written through or replaced. A
// partly written entry is removed again.
ShortcutOutcome createDesktopShortcut(const QString &target, const QString &folder, const QString &name,
                                      const QString &icon);

// The whole step at start-up. Nothing at all when the executable runs from the
// desktop folder; otherwise an entry in the desktop folder (never created when
// missing) and one in the applications folder (created when missing, as menus
// expect). Failures are quiet: the report is all that tells of them.
ShortcutReport installShortcuts(const QString &executablePath, const QString &desktopFolder,
                                const QString &applicationsFolder, const QString &icon);

}
