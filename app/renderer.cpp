#include "app/renderer.h"

#include "app/graphicshints.h"
#include "app/rendererchoice.h"
#include "base/debuglog.h"

#include <QCoreApplication>

bool softwareRendererChosen(QString *reason)
{
    const lorvane::RendererChoice choice = lorvane::chooseRenderer(
        lorvane::readGraphicsHints(QString(), QProcessEnvironment::systemEnvironment()));
    if (reason)
        *reason = choice.reason;
    return choice.renderer == lorvane::Renderer::Software;
}

bool applyRendererChoice()
{
    QString reason;
    const bool software = softwareRendererChosen(&reason);
    // Pages drawing with OpenGL share their contexts with the launcher's, which
    // draws with GL from its first showing: the application makes the shared
    // context at its start. In software the engine makes one once it is loaded,
    // so the launcher's picture waits for no GL.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, !software);
    qCInfo(lcApp).noquote() << QStringLiteral(u"renderer：") + reason;
    return software;
}
