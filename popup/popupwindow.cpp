/*
 * Builds a page-opened window around one WebBrowser filling it edge to edge, and wires the page's
 * title, full-screen requests, process end and close requests to the window. The window's state
 * and frame are saved on entering full screen and restored on leaving it. Escape leaves full
 * screen through the page, so the page and the window leave it together. Closing always accepts
 * and emits closed.
 */
#include "popup/popupwindow.h"

#include "base/debuglog.h"
#include "browser/webbrowser.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineSettings>

PopupWindow::PopupWindow(QWebEngineProfile *profile)
    : QWidget(nullptr, Qt::Window)
    , m_browser(new WebBrowser(profile, this))
{
    setObjectName(QStringLiteral("popup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setObjectName(QStringLiteral("browser"));

    QWebEnginePage *page = m_browser->page();
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    // Accepting lets the page go full screen; the window then follows toggleOn.
    connect(page, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        onFullScreenChanged(request.toggleOn());
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                // The status number and exit code are logged before the window closes itself.
                qCInfo(lcPage).noquote() << QStringLiteral(u"弹出窗口的页面进程结束：%1 %2").arg(int(status)).arg(exitCode);
                close();
            });
    connect(m_browser, &WebBrowser::closeRequested, this, &QWidget::close);
}

void PopupWindow::onFullScreenChanged(bool on)
{
    // A request matching the current state is ignored, so a repeated "on" cannot overwrite the
    // saved state with the full-screen one.
    if (on == isFullScreen())
        return;
    if (on) {
        m_stateBeforeFullScreen = windowState();
        m_geometryBeforeFullScreen = geometry();
        showFullScreen();
    } else {
        // The state goes back first, then the frame recorded before full screen.
        setWindowState(m_stateBeforeFullScreen);
        setGeometry(m_geometryBeforeFullScreen);
    }
}

void PopupWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

// Keys the page leaves unused come back here from the engine.
void PopupWindow::keyPressEvent(QKeyEvent *event)
{
    // The page's ExitFullScreen action takes the page out of full screen as well, instead of only
    // the window.
    if (event->key() == Qt::Key_Escape && isFullScreen())
        m_browser->page()->triggerAction(QWebEnginePage::ExitFullScreen);
    else
        QWidget::keyPressEvent(event);
}
