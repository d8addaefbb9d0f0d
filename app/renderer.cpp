#include "app/renderer.h"

#include "app/rendererchoice.h"
#include "shell/debuglog.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickWindow>

namespace {

lorvane::GraphicsHints readHints()
{
    lorvane::GraphicsHints hints;
    hints.forced = qEnvironmentVariable("LORVANE_RENDERER");
    hints.hasRenderNode = !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    const QString gallium = qEnvironmentVariable("GALLIUM_DRIVER");
    const QString libglSoftware = qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE");
    hints.mesaSoftware = (!libglSoftware.isEmpty() && libglSoftware != QLatin1String("0"))
        || gallium == QLatin1String("llvmpipe") || gallium == QLatin1String("softpipe")
        || gallium == QLatin1String("swrast");
    return hints;
}

}

void applyRendererChoice()
{
    const lorvane::RendererChoice choice = lorvane::chooseRenderer(readHints());
    if (choice.renderer == lorvane::Renderer::Software) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The engine's pages need no GL context shared with them.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    }
    lorvane::debugLine(QStringLiteral(u"renderer：") + choice.reason);
}
