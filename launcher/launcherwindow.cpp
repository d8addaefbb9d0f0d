#include "launcher/launcherwindow.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"
#include "game/gamewindow.h"
#include "launcher/handoff.h"
#include "launcher/launcherhittest.h"
#include "launcher/launcherinputfilter.h"
#include "launcher/shortcut.h"
#include "launcher/siteurls.h"
#include "shell/cachebuster.h"
#include "shell/clientstate.h"
#include "shell/codepage.h"
#include "shell/debuglog.h"
#include "shell/webaddress.h"
#include "shell/webbrowser.h"
#include "shell/webprofile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>

#include <ctime>

LauncherWindow *Form1 = nullptr;

using namespace lorvane;

LauncherWindow::LauncherWindow(QWidget *parent)
    : QWidget(parent)
    , m_drag(this)
{
    createLayout();
    ShortcutName.clear();
    ChannelId = build::Channel;
    FirstNavigation = true;
    FormCreate();
}

void LauncherWindow::FormCreate()
{
    AEMessage = new LauncherInputFilter(WebBrowser1, this);
    qApp->installEventFilter(AEMessage);
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    Label1->setText(QString::fromLatin1(build::Version));
    // The label takes its caption's width, so no font cuts the version short.
    Label1->resize(Label1->sizeHint().width(), Label1->height());
    LoadPortal();
    InstallShortcuts();
    StartBridge();
}

void LauncherWindow::removeInputFilter()
{
    if (!AEMessage)
        return;
    qApp->removeEventFilter(AEMessage);
    AEMessage->deleteLater();
    AEMessage = nullptr;
}

void LauncherWindow::LoadPortal()
{
    cacheBuster().seed(static_cast<unsigned int>(std::time(nullptr)));
    const int number = cacheBuster().next();
    WebBrowser1->Navigate(portalUrl(QString::fromLatin1(build::PortalHost), ChannelId, number));
}

void LauncherWindow::RunPageScript(const QString &script)
{
    WebBrowser1->execScript(script);
}

void LauncherWindow::WebBrowser1NavigateComplete2(const QString &url)
{
    const NavigationDecision decision = decideNavigation(codepage::toAnsi(url), FirstNavigation,
                                                         build::PortalHost, build::PartnerHost);
    switch (decision.action) {
    case NavigationDecision::Action::WritePlaceholder:
        for (const QString &script : placeholderScripts())
            RunPageScript(script);
        FirstNavigation = false;
        break;
    case NavigationDecision::Action::HandOff: {
        // Any frame of the portal can ask for a hand-off: only web addresses go
        // to the game window, never script, file or data addresses.
        const QString gameUrl = codepage::fromAnsi(decision.gameUrl);
        if (isWebAddress(gameUrl))
            handOff(gameUrl);
        else
            debugLine(QStringLiteral(u"hand-off refused：") + gameUrl);
        break;
    }
    case NavigationDecision::Action::None:
        break;
    }
}

void LauncherWindow::handOff(const QString &gameUrl)
{
    StopBridge();
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    WebBrowser1->Stop();
    hide();
    Form2->show();
    Form2->OpenGame(ChannelId, gameUrl);
}

void LauncherWindow::StartBridge()
{
    IdTCPServer0->start();
}

void LauncherWindow::StopBridge()
{
    IdTCPServer0->stop();
}

void LauncherWindow::Timer1Timer()
{
    StopBridge();
    Timer1->stop();
}

void LauncherWindow::InstallShortcuts()
{
    const QString executable = QCoreApplication::applicationFilePath();
    ShortcutName = codepage::toAnsi(lorvane::ShortcutName);

    // A desktop entry names its icon by path: keep a copy of the client's icon
    // where it stays, written once.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString icon = dataFolder + QStringLiteral("/lorvane.png");
    if (!QFile::exists(icon) && QDir().mkpath(dataFolder))
        QFile::copy(QStringLiteral(":/lorvane.png"), icon);

    installShortcuts(executable, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                     QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
                     QFile::exists(icon) ? icon : QString());
}

void LauncherWindow::showEvent(QShowEvent *event)
{
    // What is drawn on the window's surface never changes after its first showing.
    if (mask().isEmpty())
        applyWindowShape();
    QWidget::showEvent(event);
}

// The launcher is the main window: closing it ends the run.
void LauncherWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    qApp->quit();
}

void LauncherWindow::mousePressEvent(QMouseEvent *event)
{
    const HitCode code = launcherHitTest(event->globalPosition().toPoint(), geometry());
    // The edges only show the sizing pointer: the size is fixed.
    if (event->button() == Qt::LeftButton && frameGesture(code).move)
        m_drag.begin({true, {}}, event->globalPosition().toPoint());
}

void LauncherWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag.follow(event->globalPosition().toPoint()))
        return;
    setCursor(hitCursor(launcherHitTest(event->globalPosition().toPoint(), geometry())));
}

void LauncherWindow::mouseReleaseEvent(QMouseEvent *)
{
    m_drag.end();
}

void LauncherWindow::GraphicButton1Click()
{
    showMinimized();
}

void LauncherWindow::GraphicButton5Click()
{
    if (Timer1->isActive())
        Timer1->stop();
    StopBridge();
    close();
}

void LauncherWindow::openSiteLink(int type)
{
    const int number = cacheBuster().next();
    QDesktopServices::openUrl(QUrl(siteLinkUrl(QString::fromLatin1(build::ResourceHost), ChannelId, type, number)));
}

void LauncherWindow::GraphicButton0Click()
{
    openSiteLink(1);
}

void LauncherWindow::GraphicButton2Click()
{
    openSiteLink(2);
}

void LauncherWindow::GraphicButton3Click()
{
    openSiteLink(3);
}

void LauncherWindow::GraphicButton4Click()
{
    openSiteLink(4);
}

void LauncherWindow::GraphicButton6Click()
{
    const auto answer = QMessageBox::question(this, QStringLiteral("确认"), QStringLiteral("确定要清除浏览器缓存？"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    setCursor(Qt::WaitCursor);
    ClearBrowserCache();
    unsetCursor();
}

// Everything the engine keeps of the pages but the cookies, so a login survives.
void LauncherWindow::ClearBrowserCache()
{
    clientProfile()->clearHttpCache();
    clientProfile()->clearAllVisitedLinks();
}
