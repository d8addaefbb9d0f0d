#include "app/application.h"

#include "installation.h"

#include <QIcon>
#include <QMessageBox>
#include <exception>

LorvaneApplication::LorvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Lorvane"));
    setApplicationDisplayName(QStringLiteral("Lorvane"));
    setOrganizationName(QStringLiteral("Lorvane"));
    // Under Wayland the compositor finds the client's menu entry, name and
    // icon by this ID.
    setDesktopFileName(QString::fromLatin1(lorvane::installation::AppId));
    setWindowIcon(QIcon(QStringLiteral(":/lorvane.png")));
    // Closing the launcher ends the run; hiding the last visible window does not.
    setQuitOnLastWindowClosed(false);
}

bool LorvaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showException(QString());
    }
    return false;
}

void LorvaneApplication::showException(const QString &message)
{
    QMessageBox::critical(activeWindow(), applicationDisplayName(), message);
}
