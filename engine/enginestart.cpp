#include "engine/enginestart.h"

#include "engine/client.h"

#include <QQuickWindow>

std::unique_ptr<EngineClient> startEngine(const LauncherFrame &launcher, ClientPorts ports, bool softwareRenderer)
{
    // Before the first page's view: the views draw through Qt Quick. It can
    // be set once a process.
    if (softwareRenderer && QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return std::make_unique<Client>(launcher, ports);
}
