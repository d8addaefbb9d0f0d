#pragma once
#include <QList>
#include <QString>

namespace lorvane {

enum class Renderer { OpenGL, Software };

struct RendererChoice
{
    Renderer renderer = Renderer::OpenGL;
    QString reason; // for the debug line
};

// A GPU render node (/dev/dri/renderD*) and what its kernel driver can draw.
struct RenderNode
{
    QString name;        // renderD128
    QString driver;      // the kernel driver, empty when /sys does not tell
    bool draws3D = true; // false for a driver without a 3D engine behind it
};

// What the machine's OpenGL is, as far as can be told without asking it (a GL
// context costs a tenth of a second at start-up).
struct GraphicsHints
{
    QString forced;                // LORVANE_RENDERER: "software" or "opengl"; anything else is not a choice
    QList<RenderNode> renderNodes; // in /dev/dri
    QString mesaSoftware;          // the Mesa setting that asks for a software rasteriser, empty if none
    QString remoteDisplay;         // what tells that the display is remote, empty if nothing does
};

// Where OpenGL can only be a software rasteriser (no GPU: llvmpipe, softpipe,
// swrast; a virtual GPU without 3D; a remote display), the software scene graph
// draws faster and keeps less. A forced choice wins.
RendererChoice chooseRenderer(const GraphicsHints &hints);

}
