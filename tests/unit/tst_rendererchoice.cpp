// The renderer as the machine's hints decide it, read from a fake /dev and
// /sys laid out as the kernel lays them out, and from the environment.
#include "app/graphicshints.h"
#include "app/rendererchoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using lorvane::Renderer;

Q_DECLARE_METATYPE(Renderer)

namespace {

// Creates the link's parent folders first, since QFile::link does not create them; the target does
// not need to exist.
bool link(const QString &target, const QString &linkPath)
{
    QDir().mkpath(QFileInfo(linkPath).path());
    return QFile::link(target, linkPath);
}

// A render node in root, given as "renderD128 i915" (a PCI GPU and its
// driver), "renderD128 virtio_gpu 0100" (a virtio device and its feature
// bits), "renderD128 (vgem)" (a virtual device no driver binds) or
// "renderD128" (a node /sys does not know, as in some containers).
bool addRenderNode(const QString &root, const QString &description)
{
    // The first word names the node; any further words describe what /sys holds for it.
    const QStringList parts = description.split(QLatin1Char(' '));
    const QString name = parts.first();
    // The node is an empty regular file; the chooser looks at its name and its /sys entry, not at
    // a device.
    QFile node(root + QStringLiteral("/dev/dri/") + name);
    QDir().mkpath(root + QStringLiteral("/dev/dri"));
    if (!node.open(QIODevice::WriteOnly))
        return false;
    // A bare name leaves /sys untouched, for the case of a node that /sys does not know.
    if (parts.size() == 1)
        return true;

    const QString driver = parts.at(1);
    const bool virtio = driver == QLatin1String("virtio_gpu");
    // A name in parentheses marks a platform device with no bound driver; "(vgem)" becomes
    // /sys/devices/platform/vgem.
    const bool unbound = driver.startsWith(QLatin1Char('('));
    // A virtio device sits one level below the PCI device it rides on, as virtio0.
    const QString device = unbound ? QStringLiteral("/sys/devices/platform/") + driver.mid(1).chopped(1)
        : virtio                   ? QStringLiteral("/sys/devices/pci0000:00/0000:00:02.0/virtio0")
                                   : QStringLiteral("/sys/devices/pci0000:00/0000:00:02.0");
    // The node's folder under the device, with a device link back to the device and the class link
    // to the node's folder, mirrors /sys/class/drm/<name> resolving into the device tree.
    const QString nodeFolder = root + device + QStringLiteral("/drm/") + name;
    if (!QDir().mkpath(nodeFolder) || !link(root + device, nodeFolder + QStringLiteral("/device"))
        || !link(nodeFolder, root + QStringLiteral("/sys/class/drm/") + name))
        return false;
    if (!unbound) {
        const QString bus = virtio ? QStringLiteral("virtio") : QStringLiteral("pci");
        // The driver link points into /sys/bus/<bus>/drivers/<driver>, which this helper never
        // creates; only the link's target path carries the driver's name.
        if (!link(root + QStringLiteral("/sys/bus/%1/drivers/%2").arg(bus, driver), root + device + QStringLiteral("/driver")))
            return false;
    }
    if (parts.size() > 2) {
        QFile features(root + device + QStringLiteral("/features"));
        if (!features.open(QIODevice::WriteOnly))
            return false;
        // The feature bits are written as given, then padded with '0' to 64 characters and a
        // newline; "11" becomes "11" followed by 62 zeros.
        features.write(parts.at(2).toLatin1() + QByteArray(64 - parts.at(2).size(), '0') + '\n');
    }
    return true;
}

}

class RendererChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void choose_data()
    {
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<Renderer>("renderer");
        QTest::addColumn<QString>("reasonHas");

        const QStringList none;
        const QStringList intel = {QStringLiteral("renderD128 i915")};
        // reasonHas is only a substring of the reason; a GPU choice names the node and its driver
        // in parentheses.
        QTest::newRow("GPU") << intel << none << Renderer::OpenGL << "renderD128 (i915)";
        QTest::newRow("no /dev/dri") << none << none << Renderer::Software << "no GPU render node";
        // The two virtio rows differ only in their feature bits, 01 against 11, and those bits
        // alone decide between Software and OpenGL.
        QTest::newRow("virtio-gpu without virgl") << QStringList{"renderD128 virtio_gpu 01"} << none
                                                  << Renderer::Software << "renderD128 (virtio_gpu)";
        QTest::newRow("virtio-gpu with virgl") << QStringList{"renderD128 virtio_gpu 11"} << none << Renderer::OpenGL
                                               << "virtio_gpu";
        QTest::newRow("vgem alone") << QStringList{"renderD128 (vgem)"} << none << Renderer::Software << "(vgem)";
        // A driverless vgem node is skipped, and the next node with a driver decides.
        QTest::newRow("vgem beside a GPU") << QStringList{"renderD128 (vgem)", "renderD129 amdgpu"} << none
                                           << Renderer::OpenGL << "renderD129 (amdgpu)";
        // A node with no /sys entry is given the benefit of the doubt and chosen for OpenGL.
        QTest::newRow("node that /sys does not know") << QStringList{"renderD128"} << none << Renderer::OpenGL
                                                      << "renderD128";

        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=1") << intel << QStringList{"LIBGL_ALWAYS_SOFTWARE=1"}
                                                 << Renderer::Software << "LIBGL_ALWAYS_SOFTWARE=1";
        // Only a truthy value forces software; 0, false and empty are ignored, and the GPU then
        // decides.
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=True") << intel << QStringList{"LIBGL_ALWAYS_SOFTWARE=True"}
                                                    << Renderer::Software << "LIBGL_ALWAYS_SOFTWARE";
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=0") << intel << QStringList{"LIBGL_ALWAYS_SOFTWARE=0"}
                                                 << Renderer::OpenGL << "i915";
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE=false") << intel << QStringList{"LIBGL_ALWAYS_SOFTWARE=false"}
                                                     << Renderer::OpenGL << "i915";
        QTest::newRow("LIBGL_ALWAYS_SOFTWARE empty") << intel << QStringList{"LIBGL_ALWAYS_SOFTWARE="}
                                                     << Renderer::OpenGL << "i915";
        QTest::newRow("Mesa's loader told kms_swrast") << intel << QStringList{"MESA_LOADER_DRIVER_OVERRIDE=kms_swrast"}
                                                       << Renderer::Software << "kms_swrast";
        // GALLIUM_DRIVER on its own does not count as a request for software.
        QTest::newRow("GALLIUM_DRIVER alone chooses no software") << intel << QStringList{"GALLIUM_DRIVER=llvmpipe"}
                                                                  << Renderer::OpenGL << "i915";

        // A DISPLAY with a host name is remote and forces software; ":0" and "unix:1" are local.
        QTest::newRow("ssh -X display") << intel << QStringList{"DISPLAY=localhost:10.0"} << Renderer::Software
                                        << "remote display (DISPLAY=localhost:10.0)";
        QTest::newRow("local display") << intel << QStringList{"DISPLAY=:0"} << Renderer::OpenGL << "i915";
        QTest::newRow("local display by socket name") << intel << QStringList{"DISPLAY=unix:1"} << Renderer::OpenGL
                                                      << "i915";
        // With WAYLAND_DISPLAY set, a remote DISPLAY is not consulted.
        QTest::newRow("Wayland, remote DISPLAY unused")
            << intel << QStringList{"DISPLAY=localhost:10.0", "WAYLAND_DISPLAY=wayland-0"} << Renderer::OpenGL << "i915";
        QTest::newRow("xrdp session") << intel << QStringList{"XRDP_SESSION=1", "DISPLAY=:10"} << Renderer::Software
                                      << "XRDP_SESSION";

        QTest::newRow("forced software on a GPU") << intel << QStringList{"LORVANE_RENDERER=software"}
                                                  << Renderer::Software << "LORVANE_RENDERER";
        // LORVANE_RENDERER overrides both the hints from /sys and LIBGL_ALWAYS_SOFTWARE.
        QTest::newRow("forced opengl on a virtual GPU")
            << QStringList{"renderD128 virtio_gpu 00"} << QStringList{"LORVANE_RENDERER=opengl", "LIBGL_ALWAYS_SOFTWARE=1"}
            << Renderer::OpenGL << "LORVANE_RENDERER";
        // An unknown value falls through to the hints; with no node that means software, and the
        // reason quotes the value.
        QTest::newRow("unknown value is no choice") << none << QStringList{"LORVANE_RENDERER=vulkan"}
                                                    << Renderer::Software << "vulkan";
        // Values are matched case-sensitively, so "Software" is ignored and the reason says it was
        // neither choice.
        QTest::newRow("case counts") << intel << QStringList{"LORVANE_RENDERER=Software"} << Renderer::OpenGL
                                     << "neither";
    }

    void choose()
    {
        QFETCH(QStringList, nodes);
        QFETCH(QStringList, environment);
        QFETCH(Renderer, renderer);
        QFETCH(QString, reasonHas);

        // Each row gets its own fresh tree, which is removed when the row ends.
        QTemporaryDir root;
        for (const QString &node : nodes)
            QVERIFY2(addRenderNode(root.path(), node), qPrintable(node));
        // A fresh QProcessEnvironment starts empty, so only the row's variables are seen, never
        // the test process's own.
        QProcessEnvironment variables;
        for (const QString &variable : environment)
            variables.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));

        // Hints are read from the fake root, not from /, and are then passed to a separate choice
        // step.
        const lorvane::RendererChoice choice = lorvane::chooseRenderer(lorvane::readGraphicsHints(root.path(), variables));
        QCOMPARE(choice.renderer, renderer);
        QVERIFY2(choice.reason.contains(reasonHas), qPrintable(choice.reason));
    }
};

QTEST_APPLESS_MAIN(RendererChoiceTest)
#include "tst_rendererchoice.moc"
