#include "app/application.h"
#include "app/client.h"
#include "app/startup.h"

int main(int argc, char **argv)
{
    LorvaneApplication app(argc, argv);
    return runGuarded([&app] {
        Client client;
        client.start();
        app.exec();
    });
}
