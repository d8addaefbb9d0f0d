/*
 * Wraps the client's run so an escaping exception is shown and the run ends with status 0, and
 * shows the error box for a refused start.
 */
#include "app/startup.h"

#include "app/application.h"

#include <QMessageBox>
#include <QString>
#include <exception>

int runGuarded(const std::function<int()> &client)
{
    try {
        return client();
    } catch (const std::exception &e) {
        LorvaneApplication::showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        LorvaneApplication::showException(QString());
    }
    // Reached only after an exception was shown.
    return 0;
}

int refuseStart(const QString &reason)
{
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), reason);
    return 1;
}
