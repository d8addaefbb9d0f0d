#pragma once
#include "controls/windowdrag.h"
#include "game/gametray.h"
#include "game/keyfilter.h"

#include <QWidget>

class BridgeListener;
class GameBar;
class OffscreenRehearsal;
class PageSound;
class QWebEngineProfile;
class WebBrowser;

// The game window: a borderless frame with a bar of pictures and buttons above
// the game page. It has two sizes of its own, normal (nine tenths of the
// desktop work area, centred) and maximised (the whole work area), fills the
// screen, hides to its tray icon, and hands the screen back to the launcher or
// ends the client after a confirmation. The 2-pixel strip around it sizes it;
// the bar's pictures and title drag it and toggle its size. Created hidden at start-up and reused for every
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
    // Before the first game: the hidden window's page loads the blank page and
    // the window rehearses its first showing off screen, so that the game finds
    // its page process running and the engine's drawing path ready.
    void warmUp();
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
    QSystemTrayIcon *trayIcon() const { return m_tray->icon(); }
    BridgeListener *bridge() const { return m_bridge; }
    const lorvane::TipState &tip() const { return m_tray->tip(); }
    bool gameOpen() const { return m_gameOpen; }
    bool maximised() const { return m_maximised; }
    PageSound *sound() const { return m_sound; }
    QRect workArea() const { return m_workArea; }

signals:
    // The player asked for the launcher; the game window has stepped aside.
    void launcherRequested();
    // A game's page (not the blank one) has loaded.
    void gamePageLoaded();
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
    void toggleFullScreen();
    void exitFullScreen();
    void fitPage();
    void onDocumentLoaded(const QString &url);
    void onRetryRequested(const QUrl &address);
    void onBackClicked();
    void stepAside();
    void setPageAreaColour(const QColor &colour);
    void onExitClicked();
    bool onFrameStrip(QPointF position) const;
    bool dragsWindow(const QObject *object) const;

    QWidget *m_pageArea = nullptr;
    WebBrowser *m_browser = nullptr;
    GameBar *m_bar = nullptr;
    GameTray *m_tray = nullptr;
    PageSound *m_sound = nullptr;
    BridgeListener *m_bridge = nullptr;
    OffscreenRehearsal *m_rehearsal = nullptr;

    bool m_gameOpen = false;
    bool m_maximised = false;
    // The page asked to fill the screen (rather than F11).
    bool m_pageFullScreen = false;
    // The primary screen's available area, read once at creation.
    QRect m_workArea;
    WindowDrag m_drag;
};
