#pragma once
#include "installation.h"

#include <QLatin1String>
#include <QString>

// The client's shortcuts to itself: a desktop entry on the desktop and one in the
// applications menu, made once and never replaced. No autostart entry.
namespace lorvane {

// The entries' name, and the file name of the one on the desktop.
inline constexpr QLatin1String ShortcutName("Lorvane");
// The menu entry's desktop-file ID: an installed client's own entry has the
// same, so a menu shows one of them.
inline constexpr QLatin1String MenuEntryId(installation::AppId);

enum class ShortcutOutcome {
    Written,   // a new entry was saved
    Exists,    // a file (or a link to one) of that name is there already and was left alone
    NotNeeded, // the executable lies in the desktop folder itself, or (menu) the install made the entry
    Failed,    // no folder, a folder or dangling link at the entry's path, or a failing save
};

struct ShortcutReport {
    ShortcutOutcome desktop = ShortcutOutcome::Failed;
    ShortcutOutcome menu = ShortcutOutcome::Failed;
};

// Saves folder/fileName.desktop named ShortcutName, starting target, with folder
// as its comment. The file is created exclusively (mode 0755 less the umask):
// whatever lies at the path, even a link that leads nowhere, is never written
// through or replaced. A partly written entry is removed again.
ShortcutOutcome createDesktopShortcut(const QString &target, const QString &folder, const QString &fileName,
                                      const QString &icon);

// The whole step at start-up. Nothing at all when the executable runs from the
// desktop folder; otherwise an entry in the desktop folder (never created when
// missing) and one in the applications folder (created when missing, as menus
// expect). An installed client (its executable in the install's bindir) takes
// the icon theme's icon and leaves the menu to the entry its install made;
// one run from anywhere else (a build folder) starts itself with icon.
// Failures are quiet: the report is all that tells of them.
ShortcutReport installShortcuts(const QString &executablePath, const QString &desktopFolder,
                                const QString &applicationsFolder, const QString &icon);

}
