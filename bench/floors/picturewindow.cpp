// The least a Qt Widgets program does to put the launcher's picture on screen:
// one frameless label, centred, nothing else.
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel picture;
    picture.setWindowFlag(Qt::FramelessWindowHint);
    picture.setPixmap(QPixmap(QStringLiteral(":/launcher/background.png")));
    picture.setFixedSize(picture.pixmap().size());
    picture.move(picture.screen()->geometry().center() - picture.rect().center());
    picture.show();
    return app.exec();
}
