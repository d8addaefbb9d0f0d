/*
 * Creates the application, then within runGuarded builds both windows, publishes them as Form1 and
 * Form2, shows the launcher and runs the loop.
 */
#include "game/microgameform.h"
#include "launcher/microenterform.h"
#include "shell/application.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    LorvaneApplication app(argc, argv);
    return runGuarded([&app] {
        TForm1 launcher;
        Form1 = &launcher;
        TForm2 game;
        Form2 = &game;
        launcher.show();
        app.exec();
    });
}
