#pragma once
#include <QWidget>

class QWebEngineProfile;
class WebBrowser;

// A window a page opened (window.open, a link for a new window): a plain framed,
// resizable window with the client's icon, titled with its page's title, on the
// client's profile, so the login goes along and the opener keeps its handle on
// it. It closes when its page asks (window.close(), the opener's handle) and
// when its page's process ends. A page may fill the screen with it; Escape gives
// the window back.
class PopupWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PopupWindow(QWebEngineProfile *profile);

    WebBrowser *browser() const { return m_browser; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onFullScreenChanged(bool on);

    WebBrowser *m_browser;
    Qt::WindowStates m_stateBeforeFullScreen;
    QRect m_geometryBeforeFullScreen;
};
