#include "app/graphicshints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace lorvane {

namespace {

// Kernel drivers with a render node but no 3D engine behind it: Mesa draws
// on them with its software rasteriser.
constexpr QLatin1String DisplayOnlyDrivers[] = {
    QLatin1String("vgem"),
    QLatin1String("vkms"),
    QLatin1String("simpledrm"),
};

// The virtio GPU's 3D (virgl) is its feature bit 0; /sys lists the bits as
// '0' and '1', lowest first.
bool virtioHasVirgl(const QString &device)
{
    QFile features(device + QStringLiteral("/features"));
    return features.open(QIODevice::ReadOnly) && features.read(1) == "1";
}

RenderNode readRenderNode(const QString &root, const QString &name)
{
    RenderNode node;
    node.name = name;
    const QString device = root + QStringLiteral("/sys/class/drm/") + name + QStringLiteral("/device");
    node.driver = QFileInfo(QFileInfo(device + QStringLiteral("/driver")).symLinkTarget()).fileName();
    // A virtual device that no driver binds (vgem) is named for its driver.
    if (node.driver.isEmpty())
        node.driver = QFileInfo(QFileInfo(device).symLinkTarget()).fileName();
    if (std::find(std::cbegin(DisplayOnlyDrivers), std::cend(DisplayOnlyDrivers), node.driver) != std::cend(DisplayOnlyDrivers))
        node.draws3D = false;
    else if (node.driver == QLatin1String("virtio_gpu"))
        node.draws3D = virtioHasVirgl(device);
    return node;
}

// As Mesa reads its yes/no settings: anything else keeps the default (no).
bool mesaTrue(const QString &value)
{
    static const QStringList yes = {QStringLiteral("1"), QStringLiteral("y"), QStringLiteral("yes"),
                                    QStringLiteral("t"), QStringLiteral("true")};
    return yes.contains(value, Qt::CaseInsensitive);
}

QString mesaSoftware(const QProcessEnvironment &environment)
{
    const QString always = environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"));
    if (mesaTrue(always))
        return QStringLiteral("LIBGL_ALWAYS_SOFTWARE=") + always;
    const QString loader = environment.value(QStringLiteral("MESA_LOADER_DRIVER_OVERRIDE"));
    if (loader == QLatin1String("swrast") || loader == QLatin1String("kms_swrast"))
        return QStringLiteral("MESA_LOADER_DRIVER_OVERRIDE=") + loader;
    return {};
}

// An X display on another host (ssh -X gives "localhost:10.0") or a remote
// desktop's session: the X server there has no GPU of its own to lend.
QString remoteDisplay(const QProcessEnvironment &environment)
{
    for (const char *session : {"XRDP_SESSION", "X2GO_SESSION", "CHROME_REMOTE_DESKTOP_SESSION"}) {
        if (environment.contains(QLatin1String(session)))
            return QLatin1String(session);
    }
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return {};
    const QString display = environment.value(QStringLiteral("DISPLAY"));
    const QString host = display.left(display.lastIndexOf(QLatin1Char(':')));
    if (!host.isEmpty() && host != QLatin1String("unix") && display.contains(QLatin1Char(':')))
        return QStringLiteral("DISPLAY=") + display;
    return {};
}

}

GraphicsHints readGraphicsHints(const QString &root, const QProcessEnvironment &environment)
{
    GraphicsHints hints;
    hints.forced = environment.value(QStringLiteral("LORVANE_RENDERER"));
    const QDir dri(root + QStringLiteral("/dev/dri"));
    for (const QString &name : dri.entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files, QDir::Name))
        hints.renderNodes << readRenderNode(root, name);
    hints.mesaSoftware = mesaSoftware(environment);
    hints.remoteDisplay = remoteDisplay(environment);
    return hints;
}

}
