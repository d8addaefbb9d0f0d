#pragma once
#include <QApplication>
#include <QTranslator>

// The client's application object: an exception that leaves an event handler is
// shown in the standard error box and the client goes on. The client speaks
// Chinese whatever the system's language, the toolkit's and the engine's own
// texts included.
class LorvaneApplication : public QApplication
{
    Q_OBJECT
public:
    LorvaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The standard error box, owned by the active window if there is one.
    static void showException(const QString &message);

private:
    void speakChinese();

    QTranslator m_toolkitTexts;
    QTranslator m_engineTexts;
};
