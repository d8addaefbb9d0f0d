#pragma once
#include "base/cachebuster.h"
#include "browser/windowdrag.h"

#include <QWidget>

class BridgeListener;
class PictureButton;
class QLabel;
class QTimer;
class QWebEngineProfile;
class WebBrowser;

// The launcher window: a fixed-size borderless window drawn from pictures. It
// shows the portal and, when a navigation carries a hand-off address or reaches
// a known game page, steps aside and announces the game address. Its controls
// carry their roles as object names.
class LauncherWindow : public QWidget
{
    Q_OBJECT
public:
    // The picture window alone: it can be on screen before the engine starts.
    // bridgePort: the port the launcher's bridge listener tries first.
    explicit LauncherWindow(quint16 bridgePort, QWidget *parent = nullptr);

    // Puts the page in the page area: the blank page with its placeholder,
    // then the portal; the bridge listener starts.
    void attachPage(QWebEngineProfile *profile);

    // Where the page's view will draw with OpenGL: the window is made with a GL
    // surface from the start, so it is not made anew (and the picture does not
    // vanish) when the view arrives. Before the first showing.
    void prepareForOpenGL();
    // Loads the portal with a fresh cache-busting number.
    void loadPortal();
    void clearBrowserCache();
    // The game window has taken over: listener stopped, page blank, window hidden.
    void stepAside();
    void stopBridge();

    WebBrowser *browser() const { return m_browser; }
    BridgeListener *bridge() const { return m_bridge; }

signals:
    // The game window takes over with this address; the launcher steps aside
    // (listener stopped, page blank, window hidden) right after.
    void gameRequested(const QString &gameUrl);
    // The player closed the launcher: the client ends.
    void quitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void createLayout();
    void createSiteLinks();
    void applyWindowShape();

    void onNavigationCommitted(const QString &url);
    void onRetryRequested();
    void handOff(const QString &gameUrl);
    void openSiteLink(int type);
    void onCloseClicked();
    void onClearCacheClicked();

    QWidget *m_pageArea = nullptr;
    WebBrowser *m_browser = nullptr;
    BridgeListener *m_bridge = nullptr;
    // Stops the bridge listener a minute after the launcher is created.
    QTimer *m_bridgeTimeout = nullptr;

    // True until the first blank page has completed and got its placeholder.
    bool m_firstNavigation = true;
    lorvane::CacheBuster m_cacheBuster;
    WindowDrag m_drag;
};
