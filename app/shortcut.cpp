#include "app/shortcut.h"

#include "app/desktopentry.h"
#include "app/shortcutpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lorvane {

namespace {

constexpr QFile::Permissions EntryPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

}

ShortcutOutcome createDesktopShortcut(const QString &target, const QString &folder, const QString &fileName,
                                      const QString &icon)
{
    if (folder.isEmpty())
        return ShortcutOutcome::Failed;
    const QString path = folder + QLatin1Char(PathSeparator) + fileName + QLatin1String(".desktop");
    QFile file(path);
    // NewOnly creates with O_EXCL, which refuses any existing name, links included.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, EntryPermissions))
        return QFileInfo(path).isFile() ? ShortcutOutcome::Exists : ShortcutOutcome::Failed;

    const QByteArray entry = desktopEntry(ShortcutName, target, folder, icon);
    if (file.write(entry) != entry.size() || !file.flush()) {
        // A broken entry would block every later start from making a good one.
        file.remove();
        return ShortcutOutcome::Failed;
    }
    return ShortcutOutcome::Written;
}

ShortcutReport installShortcuts(const QString &executablePath, const QString &desktopFolder,
                                const QString &applicationsFolder, const QString &icon)
{
    if (runsFromFolder(executablePath, desktopFolder))
        return {ShortcutOutcome::NotNeeded, ShortcutOutcome::NotNeeded};

    // An installed client names the icon theme's icon, drawn for every size.
    // It writes no menu entry: one of the user's own would shadow the installed
    // entry of the same ID (without its categories and translations), and keep
    // doing so after the package changes.
    const bool installed = runsFromFolder(executablePath, QLatin1String(installation::BinDir));
    ShortcutReport report;
    report.desktop = createDesktopShortcut(executablePath, desktopFolder, ShortcutName,
                                           installed ? QString(MenuEntryId) : icon);
    if (installed)
        report.menu = ShortcutOutcome::NotNeeded;
    else if (!applicationsFolder.isEmpty() && QDir().mkpath(applicationsFolder))
        report.menu = createDesktopShortcut(executablePath, applicationsFolder, MenuEntryId, icon);
    return report;
}

}
