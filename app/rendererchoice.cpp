/*
 * Chooses the renderer by testing in a fixed order, and the first test that matches wins. The
 * order is a forced value, a Mesa software setting, a remote display, no render node at all, and
 * no node that draws 3D. Otherwise OpenGL is chosen with the first 3D node. A forced value that is
 * not understood only adds a note to the reason.
 */
#include "app/rendererchoice.h"

#include <algorithm>

namespace lorvane {

namespace {

QString describe(const RenderNode &node)
{
    // Gives renderD128 when the driver is unknown, or renderD128 (vkms) when it is known.
    return node.driver.isEmpty() ? node.name : QStringLiteral("%1 (%2)").arg(node.name, node.driver);
}

}

RendererChoice chooseRenderer(const GraphicsHints &hints)
{
    if (hints.forced == QLatin1String("software"))
        return {Renderer::Software, QStringLiteral("software, as LORVANE_RENDERER asks")};
    if (hints.forced == QLatin1String("opengl"))
        return {Renderer::OpenGL, QStringLiteral("opengl, as LORVANE_RENDERER asks")};
    // For example, LORVANE_RENDERER=vulkan adds " (LORVANE_RENDERER=vulkan is neither software nor
    // opengl)" to whichever reason follows.
    const QString ignored = hints.forced.isEmpty()
        ? QString()
        : QStringLiteral(" (LORVANE_RENDERER=%1 is neither software nor opengl)").arg(hints.forced);
    if (!hints.mesaSoftware.isEmpty())
        return {Renderer::Software, QStringLiteral("software: %1 sets OpenGL to a software rasteriser").arg(hints.mesaSoftware) + ignored};
    if (!hints.remoteDisplay.isEmpty())
        return {Renderer::Software, QStringLiteral("software: a remote display (%1), OpenGL would be a software rasteriser").arg(hints.remoteDisplay) + ignored};
    if (hints.renderNodes.isEmpty())
        return {Renderer::Software, QStringLiteral("software: no GPU render node, OpenGL would be a software rasteriser") + ignored};
    // The first node in list order that draws 3D is taken; the order is the one the hints give.
    const auto gpu = std::find_if(hints.renderNodes.cbegin(), hints.renderNodes.cend(),
                                  [](const RenderNode &node) { return node.draws3D; });
    if (gpu == hints.renderNodes.cend()) {
        QStringList nodes;
        for (const RenderNode &node : hints.renderNodes)
            nodes << describe(node);
        // Every node is listed, for example "renderD128 (vkms), renderD129 (vgem)".
        return {Renderer::Software, QStringLiteral("software: no 3D behind the render node %1, OpenGL would be a software rasteriser")
                                        .arg(nodes.join(QStringLiteral(", "))) + ignored};
    }
    return {Renderer::OpenGL, QStringLiteral("opengl: GPU render node %1").arg(describe(*gpu)) + ignored};
}

}
