#include "app/application.h"
#include "app/client.h"
#include "app/renderer.h"
#include "app/singleinstance.h"
#include "app/startup.h"

int main(int argc, char **argv)
{
    applyRendererChoice();
    LorvaneApplication app(argc, argv);
    return runGuarded([&app] {
        // A second start only brings the running client forward.
        SingleInstance instance;
        if (!instance.claim()) {
            instance.activateRunning();
            return;
        }
        Client client;
        QObject::connect(&instance, &SingleInstance::activationRequested, &client, &Client::bringToFront);
        client.start();
        app.exec();
    });
}
