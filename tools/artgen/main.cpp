// Draws every picture of the client into the given folder, normally
// resources/pictures of the source tree.
#include "tools/artgen/emblem.h"
#include "tools/artgen/gameart.h"
#include "tools/artgen/launcherart.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

using namespace lorvane::art;

int main(int argc, char *argv[])
{
    // Fonts need a platform; no display is needed to draw.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: lorvane-artgen <pictures folder>\n";
        return 2;
    }
    const QDir root(args.at(1));

    // Every picture of the client at 1x and, under Qt's "@2x" name, at 2x for
    // high-density screens; the theme icons at their own sizes.
    Pictures pictures = themeIcons();
    for (const qreal ratio : {1.0, 2.0}) {
        Pictures drawn = launcherPictures(ratio);
        drawn += gamePictures(ratio);
        drawn.append(applicationIcon(ratio));
        for (Picture &picture : drawn) {
            if (ratio != 1.0)
                picture.path.insert(picture.path.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
            pictures.append(picture);
        }
    }

    for (const Picture &picture : std::as_const(pictures)) {
        const QString file = root.filePath(picture.path);
        QDir().mkpath(QFileInfo(file).path());
        const QImage out = picture.image.convertToFormat(picture.alpha ? QImage::Format_ARGB32
                                                                       : QImage::Format_RGB888);
        if (!out.save(file, "PNG")) {
            err << "cannot write " << file << "\n";
            return 1;
        }
        QTextStream(stdout) << picture.path << " " << out.width() << "x" << out.height()
                            << (picture.alpha ? " RGBA" : " RGB") << "\n";
    }
    return 0;
}
