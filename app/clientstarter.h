#pragma once
#include "engine/enginemodule.h"

#include <QObject>

#include <functional>
#include <memory>

class LauncherWindow;

// The start as the player sees it: the launcher's picture first; once it is on
// screen the web engine's module is loaded and started behind it, and the
// desktop entries are made after the portal's first load. A module that cannot
// be had ends the run with the client's error box and exit status 1.
class ClientStarter : public QObject
{
    Q_OBJECT
public:
    // Gives the engine's module, or none with the reason why.
    using ModuleSource = std::function<EngineModule *(QString *reason)>;

    ClientStarter(ModuleSource module, bool softwareRenderer, ClientPorts ports = {}, QObject *parent = nullptr);
    ~ClientStarter() override;

    void start();
    // Ends the run; before the engine runs there is nothing to put away.
    void quit();
    void bringToFront();

    LauncherWindow *launcher() const { return m_launcher.get(); }
    // None until ready().
    EngineClient *engine() const { return m_engine.get(); }

signals:
    // The engine runs and the launcher's page is on its way.
    void ready();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startEngine();
    void onCacheClearRequested();

    const ModuleSource m_module;
    const bool m_softwareRenderer;
    const ClientPorts m_ports;
    std::unique_ptr<LauncherWindow> m_launcher;
    // Goes before the launcher, whose page area holds its launcher page.
    std::unique_ptr<EngineClient> m_engine;
    bool m_engineAsked = false;
};
