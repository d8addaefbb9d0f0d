#include "app/activationtoken.h"
#include "app/application.h"
#include "app/clientstarter.h"
#include "app/engineloader.h"
#include "app/renderer.h"
#include "app/singleinstance.h"
#include "app/startup.h"
#include "app/terminationsignals.h"

int main(int argc, char **argv)
{
    const bool softwareRenderer = applyRendererChoice();
    const QByteArray activationToken = launchActivationToken();
    LorvaneApplication app(argc, argv);
    return runGuarded([&app, &activationToken, softwareRenderer] {
        // A second start only brings the running client forward.
        SingleInstance instance;
        if (!instance.claim())
            return instance.activateRunning(activationToken) ? 0 : refuseStart(instance.failure());
        // Made before the client and gone after it: a logout or shutdown ends
        // the client as its close button does, and a signal that comes again
        // while the web profile writes its cookies changes nothing.
        TerminationSignals termination;
        EngineLoader engine;
        ClientStarter client([&engine](QString *reason) { return engine.load(reason); }, softwareRenderer);
        QObject::connect(&termination, &TerminationSignals::received, &client, &ClientStarter::quit);
        QObject::connect(&instance, &SingleInstance::activationRequested, &client,
                         [&client](const QByteArray &token) {
                             bringForwardWithToken(token, [&client] { client.bringToFront(); });
                         });
        client.start();
        return app.exec();
    });
}
