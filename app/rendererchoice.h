#pragma once
#include <QString>
#include <QStringView>

namespace lorvane {

enum class Renderer { OpenGL, Software };

struct RendererChoice
{
    Renderer renderer = Renderer::OpenGL;
    QString reason; // for the debug line
};

// What the machine's OpenGL is, as far as can be told without asking it (a GL
// context costs a tenth of a second at start-up).
struct GraphicsHints
{
    QString forced;             // LORVANE_RENDERER: "software" or "opengl"; anything else is not a choice
    bool hasRenderNode = false; // a GPU render node (/dev/dri/renderD*) is there
    bool mesaSoftware = false;  // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a software rasteriser
};

// Where OpenGL can only be a software rasteriser (no GPU: llvmpipe, softpipe,
// swrast; many virtual machines and remote desktops), the software scene graph
// draws faster and keeps less. A forced choice wins.
RendererChoice chooseRenderer(const GraphicsHints &hints);

}
