#include "app/renderer.h"

#include "app/graphicshints.h"
#include "app/rendererchoice.h"
#include "base/debuglog.h"

#include <QCoreApplication>
#include <QQuickWindow>

void applyRendererChoice()
{
    const lorvane::RendererChoice choice = lorvane::chooseRenderer(
        lorvane::readGraphicsHints(QString(), QProcessEnvironment::systemEnvironment()));
    if (choice.renderer == lorvane::Renderer::Software) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The engine's pages need no GL context shared with them.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    }
    qCInfo(lcApp).noquote() << QStringLiteral(u"renderer：") + choice.reason;
}
