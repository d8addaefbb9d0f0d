#pragma once
#include <QApplication>

// The client's application object: an exception that leaves an event handler is
// shown in the standard error box and the client goes on.
class LorvaneApplication : public QApplication
{
    Q_OBJECT
public:
    LorvaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The standard error box, owned by the active window if there is one.
    static void showException(const QString &message);
};
