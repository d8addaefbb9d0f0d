#include "app/application.h"

#include "installation.h"
#include "base/debuglog.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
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
    speakChinese();
}

void LorvaneApplication::speakChinese()
{
    // The engine takes its language (its own texts, what pages are told the
    // player reads) from the default locale when it starts.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (auto [translator, name] : {std::pair{&m_toolkitTexts, "qt"}, std::pair{&m_engineTexts, "qtwebengine"}}) {
        if (translator->load(chinese, QString::fromLatin1(name), QStringLiteral("_"), folder))
            installTranslator(translator);
        else
            qCInfo(lcApp).noquote() << QStringLiteral(u"界面翻译缺失：") + QLatin1String(name);
    }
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
