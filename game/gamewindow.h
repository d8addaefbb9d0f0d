#pragma once
#include "game/keyfilter.h"
#include "game/tipstate.h"
#include "shell/windowdrag.h"

#include <QSystemTrayIcon>
#include <QWidget>

class BridgeListener;
class PageSound;
class QLabel;
class QWebEngineProfile;
class WebBrowser;

namespace lorvane {
struct TipChange;
}

// The game window: a borderless frame with a bar of pictures and buttons above
// the game page. It has two sizes of its own, normal (nine tenths of the
// desktop work area, centred) and maximised (the whole work area), hides to a
// notification-area icon, and hands the screen back to the launcher or ends the
// client after a confirmation. Created hidden at start-up and reused for every
// game. Its children carry their roles as object names.
class GameWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { Normal, Maximised, Toggle };

    // bridgePort: the port the game window's bridge listener tries first.
    GameWindow(QWebEngineProfile *profile, quint16 bridgePort, QWidget *parent = nullptr);

    // Shows the game at url, sized by its "windowsize=max", with the tray icon
    // and the bridge listener.
    void openGame(const QString &url);
    // The page is fitted to the window in every mode.
    void setWindowMode(Mode mode);
    // Reloads the game page, but never a blank one.
    void refreshGame();
    void hideToTray();
    void showFromTray();
    void runKeyAction(lorvane::GameKeyAction action);
    // Fills the screen with the page, over the bar, and gives back the mode it had.
    void setFullScreen(bool on);
    // Leaves the game for good: blank page, no tray icon, listener stopped.
    void leaveGame();

    WebBrowser *browser() const { return m_browser; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    BridgeListener *bridge() const { return m_bridge; }
    const lorvane::TipState &tip() const { return m_tip; }
    bool gameOpen() const { return m_gameOpen; }
    bool maximised() const { return m_maximised; }
    PageSound *sound() const { return m_sound; }
    QRect workArea() const { return m_workArea; }

signals:
    // The player asked for the launcher; the game window has stepped aside.
    void launcherRequested();
    // The player confirmed the exit; the game has been left.
    void quitRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createLayout();
    void createBar(QWidget *bar);
    void createTray();
    void toggleFullScreen();
    void exitFullScreen();
    void fitPage();
    void onDocumentLoaded(const QString &url);
    void onRetryRequested(const QUrl &address);
    void onTipRequested(const lorvane::TipChange &change);
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void onBackClicked();
    void stepAside();
    void setPageAreaColour(const QColor &colour);
    void onExitClicked();
    void showBalloon();
    bool onFrameStrip(QPointF position) const;
    bool dragsWindow(const QObject *object) const;

    QWidget *m_pageArea = nullptr;
    WebBrowser *m_browser = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_barPicture = nullptr;
    QLabel *m_buttonsPicture = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QWidget *m_bar = nullptr;
    PageSound *m_sound = nullptr;
    BridgeListener *m_bridge = nullptr;

    bool m_gameOpen = false;
    bool m_maximised = false;
    // The page asked to fill the screen (rather than F11).
    bool m_pageFullScreen = false;
    // The primary screen's available area, read once at creation.
    QRect m_workArea;
    lorvane::TipState m_tip;
    WindowDrag m_drag;
};
