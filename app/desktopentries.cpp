/*
 * Copies the client's icon out of the resources into the application data folder. It then has the
 * desktop and menu entries written for the program's own path, and logs each folder whose entry
 * failed.
 */
#include "app/desktopentries.h"

#include "app/shortcut.h"
#include "base/debuglog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

void reportFailure(lorvane::ShortcutOutcome outcome, const QString &where)
{
    // Written, Exists and NotNeeded outcomes pass silently; only a failure reaches the debug
    // output.
    if (outcome == lorvane::ShortcutOutcome::Failed)
        qCInfo(lcApp).noquote() << QStringLiteral(u"desktop entry not written：") + where;
}

}

void installDesktopEntries()
{
    // A desktop entry names its icon by path: keep a copy of the client's icon
    // where it stays, written once.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString icon = dataFolder + QStringLiteral("/lorvane.png");
    // If the icon file is there already, nothing is copied. If the folder cannot be made, no copy
    // is made and the entries get an empty icon.
    if (!QFile::exists(icon) && QDir().mkpath(dataFolder))
        QFile::copy(QStringLiteral(":/lorvane.png"), icon);

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const lorvane::ShortcutReport report = lorvane::installShortcuts(
        QCoreApplication::applicationFilePath(), desktop, applications, QFile::exists(icon) ? icon : QString());
    reportFailure(report.desktop, desktop);
    reportFailure(report.menu, applications);
}
