#pragma once
#include "game/tipstate.h"

#include <QObject>
#include <QSystemTrayIcon>

class QAction;
class QWidget;

namespace lorvane {
struct TipChange;
}

// The game window's notification-area icon: its menu (show the window, mute,
// exit), the tip it shows, and its balloons, the window's own and the page
// bridge's. The mute entry's choice outlives the run.
class GameTray : public QObject
{
    Q_OBJECT

public:
    // window: the game window, which the menu belongs to.
    explicit GameTray(QWidget *window);

    QSystemTrayIcon *icon() const { return m_icon; }
    const lorvane::TipState &tip() const { return m_tip; }
    bool muted() const;
    void setVisible(bool visible);
    // The balloon telling that the game went to the tray.
    void showHiddenNotice();
    // A tip from the page bridge; shown at once where it asks for it.
    void applyTip(const lorvane::TipChange &change);

signals:
    void showRequested();
    void exitRequested();
    void mutedChanged(bool muted);

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void showBalloon();

    QSystemTrayIcon *m_icon = nullptr;
    QAction *m_mute = nullptr;
    lorvane::TipState m_tip;
};
