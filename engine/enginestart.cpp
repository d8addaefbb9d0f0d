#include "engine/enginestart.h"

#include "engine/client.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QtGui/private/qopenglcontext_p.h>

namespace {

// The engine takes the format of its contexts from the application's shared
// one, in software too. The application makes it at its own start only where
// asked to (OpenGL mode, where the launcher draws with GL from the start);
// otherwise it is made here, after the launcher's picture, which needs no GL.
void provideSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(qApp);
    context->create();
    qt_gl_set_global_share_context(context);
}

}

std::unique_ptr<EngineClient> startEngine(const LauncherFrame &launcher, ClientPorts ports, bool softwareRenderer)
{
    // Before the first page's view: the views draw through Qt Quick. It can
    // be set once a process.
    if (softwareRenderer && QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    provideSharedContext();
    return std::make_unique<Client>(launcher, ports);
}
