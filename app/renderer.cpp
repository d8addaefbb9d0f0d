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
    // The engine takes the format of its pages' contexts from the application's
    // shared context, also when its pages draw in software: the application
    // makes it only when asked before it exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qCInfo(lcApp).noquote() << QStringLiteral(u"renderer：") + reason;
    return software;
}
