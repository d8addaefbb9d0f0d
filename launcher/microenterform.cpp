/*
 * Drives the launcher window. Construction builds the controls, installs an application-wide input
 * filter, loads the blank page and then the portal, writes the shortcuts and starts the page
 * bridge. Each committed navigation goes through decideNavigation: the first one gets the
 * placeholder scripts, and a hand-off with a web address blanks and hides the launcher and opens
 * the game in Form2. The bridge stops on a hand-off, on the close button or when Timer1 fires.
 * Closing the launcher quits the application.
 */
#include "launcher/microenterform.h"

#include "bridge/bridgelistener.h"
#include "buildconfig.h"
#include "game/microgameform.h"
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

// A global pointer to the launcher window, null until something assigns it.
TForm1 *Form1 = nullptr;

using namespace lorvane;

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
    , m_drag(this)
{
    // Must come first: FormCreate and every handler use WebBrowser1, Label1, IdTCPServer0 and
    // Timer1, which createLayout makes.
    createLayout();
    ShortcutName.clear();
    ChannelId = build::Channel;
    // Kept true until a WritePlaceholder decision, so only one navigation gets the placeholder
    // scripts.
    FirstNavigation = true;
    FormCreate();
}

void TForm1::FormCreate()
{
    // The filter is given WebBrowser1 so it can tell events inside the browser from all others.
    // Installed on qApp, it sees the events of every window, Form2's included, until
    // removeInputFilter takes it off.
    AEMessage = new LauncherInputFilter(WebBrowser1, this);
    qApp->installEventFilter(AEMessage);
    // Asked for before the portal, so the blank page commits first and gets the placeholder.
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    Label1->setText(QString::fromLatin1(build::Version));
    // The label takes its caption's width, so no font cuts the version short.
    Label1->resize(Label1->sizeHint().width(), Label1->height());
    LoadPortal();
    InstallShortcuts();
    StartBridge();
}

void TForm1::removeInputFilter()
{
    // AEMessage is set to null after removal, so a second call returns here.
    if (!AEMessage)
        return;
    qApp->removeEventFilter(AEMessage);
    AEMessage->deleteLater();
    AEMessage = nullptr;
}

void TForm1::LoadPortal()
{
    // Reseeded from the clock on every portal load, so a retry or a new run gets a different
    // number.
    cacheBuster().seed(static_cast<unsigned int>(std::time(nullptr)));
    const int number = cacheBuster().next();
    WebBrowser1->Navigate(portalUrl(QString::fromLatin1(build::PortalHost), ChannelId, number));
}

void TForm1::RunPageScript(const QString &script)
{
    WebBrowser1->execScript(script);
}

void TForm1::WebBrowser1NavigateComplete2(const QString &url)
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

void TForm1::handOff(const QString &gameUrl)
{
    // The bridge stops first so no navigate request arrives mid-hand-off. Blank then Stop ends any
    // portal load before the launcher hides and Form2 gets the address.
    StopBridge();
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    WebBrowser1->Stop();
    hide();
    Form2->show();
    Form2->OpenGame(ChannelId, gameUrl);
}

void TForm1::StartBridge()
{
    IdTCPServer0->start();
}

void TForm1::StopBridge()
{
    IdTCPServer0->stop();
}

void TForm1::Timer1Timer()
{
    // Timer1 is single-shot and started for 60000 ms in createLayout, so this runs once, a minute
    // after the window is made.
    StopBridge();
    Timer1->stop();
}

void TForm1::InstallShortcuts()
{
    const QString executable = QCoreApplication::applicationFilePath();
    ShortcutName = codepage::toAnsi(lorvane::ShortcutName);

    // A desktop entry names its icon by path: keep a copy of the client's icon
    // where it stays, written once.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString icon = dataFolder + QStringLiteral("/lorvane.png");
    // Copied only when absent and the folder exists or can be made. If the copy fails, the exists
    // test below passes an empty icon path.
    if (!QFile::exists(icon) && QDir().mkpath(dataFolder))
        QFile::copy(QStringLiteral(":/lorvane.png"), icon);

    installShortcuts(executable, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                     QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
                     QFile::exists(icon) ? icon : QString());
}

void TForm1::showEvent(QShowEvent *event)
{
    // What is drawn on the window's surface never changes after its first showing.
    if (mask().isEmpty())
        applyWindowShape();
    QWidget::showEvent(event);
}

// The launcher is the main window: closing it ends the run.
void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Ends the event loop, and with it every window, Form2 included.
    qApp->quit();
}

void TForm1::mousePressEvent(QMouseEvent *event)
{
    const HitCode code = launcherHitTest(event->globalPosition().toPoint(), geometry());
    // The edges only show the sizing pointer: the size is fixed.
    if (event->button() == Qt::LeftButton && frameGesture(code).move)
        m_drag.begin({true, {}}, event->globalPosition().toPoint());
}

void TForm1::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag.follow(event->globalPosition().toPoint()))
        return;
    setCursor(hitCursor(launcherHitTest(event->globalPosition().toPoint(), geometry())));
}

void TForm1::mouseReleaseEvent(QMouseEvent *)
{
    m_drag.end();
}

void TForm1::GraphicButton1Click()
{
    showMinimized();
}

void TForm1::GraphicButton5Click()
{
    // Stopped so Timer1Timer cannot run after the window is gone. close() then reaches closeEvent,
    // which quits.
    if (Timer1->isActive())
        Timer1->stop();
    StopBridge();
    close();
}

void TForm1::openSiteLink(int type)
{
    // Unlike LoadPortal there is no reseed: each click takes the next number of the running
    // sequence.
    const int number = cacheBuster().next();
    QDesktopServices::openUrl(QUrl(siteLinkUrl(QString::fromLatin1(build::ResourceHost), ChannelId, type, number)));
}

void TForm1::GraphicButton0Click()
{
    // The link types are 1 to 4. GraphicButton1 is minimise, so buttons 0, 2, 3 and 4 carry them.
    openSiteLink(1);
}

void TForm1::GraphicButton2Click()
{
    openSiteLink(2);
}

void TForm1::GraphicButton3Click()
{
    openSiteLink(3);
}

void TForm1::GraphicButton4Click()
{
    openSiteLink(4);
}

void TForm1::GraphicButton6Click()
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
void TForm1::ClearBrowserCache()
{
    clientProfile()->clearHttpCache();
    clientProfile()->clearAllVisitedLinks();
}
