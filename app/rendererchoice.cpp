#include "app/rendererchoice.h"

namespace lorvane {

RendererChoice chooseRenderer(const GraphicsHints &hints)
{
    if (hints.forced == QLatin1String("software"))
        return {Renderer::Software, QStringLiteral("software, as LORVANE_RENDERER asks")};
    if (hints.forced == QLatin1String("opengl"))
        return {Renderer::OpenGL, QStringLiteral("opengl, as LORVANE_RENDERER asks")};
    const QString ignored = hints.forced.isEmpty()
        ? QString()
        : QStringLiteral(" (LORVANE_RENDERER=%1 is neither software nor opengl)").arg(hints.forced);
    if (hints.mesaSoftware)
        return {Renderer::Software, QStringLiteral("software: OpenGL is set to a software rasteriser") + ignored};
    if (!hints.hasRenderNode)
        return {Renderer::Software, QStringLiteral("software: no GPU render node, OpenGL would be a software rasteriser") + ignored};
    return {Renderer::OpenGL, QStringLiteral("opengl: a GPU render node is there") + ignored};
}

}
