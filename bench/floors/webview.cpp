// A bare web view of the launcher's page size, centred, opening the address it
// is given; each line on standard input is a further address to navigate to.
// It ends when standard input does.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSocketNotifier>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench-floor-webview ADDRESS\n", stderr);
        return 2;
    }
    QWebEngineView view;
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.setFixedSize(605, 365);
    view.move(view.screen()->geometry().center() - view.rect().center());
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();

    QFile input;
    input.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier lines(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, &view, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty()) {
            lines.setEnabled(false);
            app.quit();
            return;
        }
        view.load(QUrl(QString::fromUtf8(line.trimmed())));
    });
    return app.exec();
}
