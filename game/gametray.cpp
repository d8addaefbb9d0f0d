/*
 * Wraps a tray icon whose context menu offers showing the window, a checkable mute entry stored in
 * QSettings, and exit, each turned into a signal of its own. Balloons draw their title, text and
 * icon from m_tip, which the hidden notice and page-bridge changes update before showing. Both the
 * tray object and the menu are parented to the game window, so they go with it.
 */
#include "game/gametray.h"

#include "base/codepage.h"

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
    // Reached for None and for any value outside the enum.
    return QSystemTrayIcon::NoIcon;
}

}

GameTray::GameTray(QWidget *window)
    : QObject(window)
    , m_icon(new QSystemTrayIcon(QApplication::windowIcon(), this))
{
    m_icon->setToolTip(QGuiApplication::applicationDisplayName());
    auto *menu = new QMenu(window);
    menu->addAction(QStringLiteral(u"显示游戏窗口"), this, &GameTray::showRequested);
    m_mute = menu->addAction(QStringLiteral(u"静音"));
    m_mute->setObjectName(QStringLiteral("muteEntry"));
    m_mute->setCheckable(true);
    // The stored choice is set before the toggled connection, so restoring it writes nothing back
    // and emits no mutedChanged.
    m_mute->setChecked(QSettings().value(QStringLiteral("sound/muted"), false).toBool());
    connect(m_mute, &QAction::toggled, this, [this](bool muted) {
        QSettings().setValue(QStringLiteral("sound/muted"), muted);
        emit mutedChanged(muted);
    });
    menu->addAction(QStringLiteral(u"退出游戏"), this, &GameTray::exitRequested);
    m_icon->setContextMenu(menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, &GameTray::onActivated);
}

bool GameTray::muted() const
{
    return m_mute->isChecked();
}

void GameTray::setVisible(bool visible)
{
    m_icon->setVisible(visible);
}

void GameTray::showHiddenNotice()
{
    lorvane::TipChange change;
    change.title = lorvane::codepage::fromAnsi(QByteArray(HiddenTitle));
    change.text = lorvane::codepage::fromAnsi(QByteArray(HiddenText));
    // Goes through m_tip like a bridge tip, and is always shown.
    m_tip.apply(change);
    showBalloon();
}

void GameTray::applyTip(const lorvane::TipChange &change)
{
    m_tip.apply(change);
    // A change without show only updates the stored tip for the next balloon.
    if (change.show)
        showBalloon();
}

void GameTray::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Trays that speak the StatusNotifierItem protocol report no double click,
    // only a plain activation.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        emit showRequested();
}

void GameTray::showBalloon()
{
    m_icon->showMessage(m_tip.trayTitle(), m_tip.trayText(), messageIcon(m_tip.icon()));
}
