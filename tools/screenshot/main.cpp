/*
 * Grabs the whole primary screen as window 0 and saves it to the named file, with the format taken
 * from its suffix. Exits with status 2 on bad usage and 1 on failure.
 */
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: lorvane-screenshot FILE.png" << Qt::endl;
        return 2;
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]))) {
        QTextStream(stderr) << "lorvane-screenshot: cannot grab or save the screen" << Qt::endl;
        return 1;
    }
    return 0;
}
