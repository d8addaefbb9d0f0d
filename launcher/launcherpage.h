#pragma once
#include "launcher/launcherframe.h"

#include <QObject>

#include <memory>

class BridgeListener;
class QTimer;
class QWebEngineProfile;
class WebBrowser;

// The launcher's page in the launcher window's page area: the blank page with
// its placeholder first, then the portal, and the launcher's page bridge. When a
// navigation carries a hand-off address or reaches a known game page, the
// launcher steps aside and the game address is announced.
class LauncherPage : public QObject
{
    Q_OBJECT
public:
    // bridgePort: the port the launcher's bridge listener tries first.
    LauncherPage(const LauncherFrame &frame, QWebEngineProfile *profile, quint16 bridgePort,
                 QObject *parent = nullptr);
    // The page goes before the profile and the window it is shown in.
    ~LauncherPage() override;

    // Loads the portal with a fresh cache-busting number.
    void loadPortal();
    // Everything the engine keeps of the pages but the cookies, so a login survives.
    void clearBrowserCache();
    // The game window has taken over: listener stopped, page blank, window hidden.
    void stepAside();
    // Behind the game window: the page, once blank, gives its page process back;
    // loading the portal again makes it anew.
    void releasePage();
    // The listener stops for good, its minute or not.
    void stopBridge();

    WebBrowser *browser() const { return m_browser.get(); }
    BridgeListener *bridge() const { return m_bridge; }

signals:
    // The game window takes over with this address; the launcher steps aside
    // (listener stopped, page blank, window hidden) right after.
    void gameRequested(const QString &gameUrl);
    // The portal's first load has ended, shown or failed.
    void portalSettled();

private:
    void onNavigationCommitted(const QString &url);
    void onRetryRequested();
    void onDocumentLoaded(const QString &url);
    void discardIfBlank();
    void handOff(const QString &gameUrl);

    const LauncherFrame m_frame;
    // A child of the window's page area, which it fills.
    std::unique_ptr<WebBrowser> m_browser;
    BridgeListener *m_bridge = nullptr;
    // Stops the bridge listener a minute after the page is made.
    QTimer *m_bridgeTimeout = nullptr;
    // True until the first blank page has completed and got its placeholder.
    bool m_firstNavigation = true;
    bool m_portalSettled = false;
    // The release was asked for and waits for the blank page.
    bool m_releaseWhenBlank = false;
};
