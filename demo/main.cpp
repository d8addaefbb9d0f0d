/*
 * Runs the demo server as a console program: if listening fails it prints the bind error and exits
 * with 1; otherwise it prints each request's host and target.
 */
#include "demo/demoserver.h"

#include <QCoreApplication>
#include <QTextStream>

// Serves the demo site until it is stopped, printing each request.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DemoServer server;
    QTextStream out(stdout);
    if (!server.listen()) {
        QTextStream(stderr) << "lorvane-demo-server: " << server.errorString() << Qt::endl;
        return 1;
    }
    QObject::connect(&server, &DemoServer::requestServed, &app, [&out](const DemoServer::Request &request) {
        out << request.host << ' ' << request.target << Qt::endl;
    });
    out << "serving the demo site" << Qt::endl;
    return app.exec();
}
