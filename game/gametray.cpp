// The game window's notification-area icon: hiding to it and coming back, and
// the balloons, its own and the page bridge's tips.
#include "game/gamewindow.h"

#include "shell/codepage.h"
#include "shell/debuglog.h"
#include "shell/pagesound.h"

#include <QApplication>
#include <QMenu>
#include <QSettings>

namespace {

// Kept in GBK, as the client's other 8-bit texts: "游戏已经最小化", "恢复请双击右下角游戏图标。".
const char HiddenTitle[] = "\xd3\xce\xcf\xb7\xd2\xd1\xbe\xad\xd7\xee\xd0\xa1\xbb\xaf";
const char HiddenText[] = "\xbb\xd6\xb8\xb4\xc7\xeb\xcb\xab\xbb\xf7\xd3\xd2\xcf\xc2\xbd\xc7\xd3\xce\xcf\xb7\xcd\xbc\xb1\xea\xa1\xa3";

QSystemTrayIcon::MessageIcon messageIcon(lorvane::BalloonIcon icon)
{
    switch (icon) {
    case lorvane::BalloonIcon::Info: return QSystemTrayIcon::Information;
    case lorvane::BalloonIcon::Warning: return QSystemTrayIcon::Warning;
    case lorvane::BalloonIcon::Error: return QSystemTrayIcon::Critical;
    case lorvane::BalloonIcon::None: break;
    }
    return QSystemTrayIcon::NoIcon;
}

}

void GameWindow::createTray()
{
    m_trayIcon = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_trayIcon->setToolTip(QGuiApplication::applicationDisplayName());
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral(u"显示游戏窗口"), this, &GameWindow::showFromTray);
    // The player's choice outlives the run.
    QAction *mute = menu->addAction(QStringLiteral(u"静音"));
    mute->setObjectName(QStringLiteral("muteEntry"));
    mute->setCheckable(true);
    mute->setChecked(QSettings().value(QStringLiteral("sound/muted"), false).toBool());
    m_sound->setPlayerMuted(mute->isChecked());
    connect(mute, &QAction::toggled, this, [this](bool muted) {
        QSettings().setValue(QStringLiteral("sound/muted"), muted);
        m_sound->setPlayerMuted(muted);
    });
    menu->addAction(QStringLiteral(u"退出游戏"), this, &GameWindow::onExitClicked);
    m_trayIcon->setContextMenu(menu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &GameWindow::onTrayActivated);
}

void GameWindow::hideToTray()
{
    if (!isVisible())
        return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Hidden with no icon to come back by, the game would be out of the player's reach.
        lorvane::debugLine(QStringLiteral(u"隐藏到托盘：没有通知区域，窗口改为最小化"));
        showMinimized();
        return;
    }
    hide();
    lorvane::TipChange change;
    change.title = lorvane::codepage::fromAnsi(QByteArray(HiddenTitle));
    change.text = lorvane::codepage::fromAnsi(QByteArray(HiddenText));
    m_tip.apply(change);
    showBalloon();
}

void GameWindow::showFromTray()
{
    if (!isVisible())
        show();
    if (isMinimized())
        showMaximized();
}

void GameWindow::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Trays that speak the StatusNotifierItem protocol report no double click,
    // only a plain activation.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        showFromTray();
}

void GameWindow::onTipRequested(const lorvane::TipChange &change)
{
    m_tip.apply(change);
    if (change.show)
        showBalloon();
}

void GameWindow::showBalloon()
{
    m_trayIcon->showMessage(m_tip.trayTitle(), m_tip.trayText(), messageIcon(m_tip.icon()));
}
