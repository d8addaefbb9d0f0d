#include "app/clientstarter.h"

#include "app/desktopentries.h"
#include "app/startup.h"
#include "base/debuglog.h"
#include "controls/bringforward.h"
#include "launcher/launcherwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Where the window system never shows the launcher (no paint comes), the
// engine starts all the same.
constexpr int PaintWaitMs = 2000;

}

ClientStarter::ClientStarter(ModuleSource module, bool softwareRenderer, ClientPorts ports, QObject *parent)
    : QObject(parent)
    , m_module(std::move(module))
    , m_softwareRenderer(softwareRenderer)
    , m_ports(ports)
    , m_launcher(std::make_unique<LauncherWindow>())
{
    connect(m_launcher.get(), &LauncherWindow::quitRequested, this, &ClientStarter::quit);
    connect(m_launcher.get(), &LauncherWindow::cacheClearRequested, this, &ClientStarter::onCacheClearRequested);
}

ClientStarter::~ClientStarter()
{
    // The pages go before the window that shows the launcher's page.
    m_engine.reset();
}

void ClientStarter::start()
{
    if (!m_softwareRenderer)
        m_launcher->prepareForOpenGL();
    m_launcher->installEventFilter(this);
    QTimer::singleShot(PaintWaitMs, this, &ClientStarter::startEngine);
    m_launcher->show();
}

bool ClientStarter::eventFilter(QObject *watched, QEvent *event)
{
    // The paint is on screen once the event loop comes back.
    if (watched == m_launcher.get() && event->type() == QEvent::Paint)
        QTimer::singleShot(0, this, &ClientStarter::startEngine);
    return QObject::eventFilter(watched, event);
}

void ClientStarter::startEngine()
{
    if (m_engineAsked)
        return;
    m_engineAsked = true;
    m_launcher->removeEventFilter(this);
    QString reason;
    EngineModule *module = m_module(&reason);
    if (!module) {
        qCInfo(lcApp).noquote() << QStringLiteral(u"网页组件加载失败：") + reason;
        // A launcher without its page is of no use: the box alone says why.
        m_launcher->hide();
        QCoreApplication::exit(refuseStart(QStringLiteral(u"无法加载客户端的网页组件，请重新安装客户端。\n") + reason));
        return;
    }
    m_engine = module->start(m_launcher->frame(), m_ports, m_softwareRenderer);
    // Files of no use to the portal: made once it has come.
    m_engine->afterPortal(installDesktopEntries);
    emit ready();
}

void ClientStarter::onCacheClearRequested()
{
    if (m_engine)
        m_engine->clearBrowserCache();
}

void ClientStarter::bringToFront()
{
    if (m_engine)
        m_engine->bringToFront();
    else
        bringForward(m_launcher.get());
}

void ClientStarter::quit()
{
    if (m_engine)
        m_engine->quit();
    else
        QCoreApplication::exit(0);
}
