#include "game/gamewindow.h"
#include "launcher/launcherwindow.h"
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char **argv)
{
    LorvaneApplication app(argc, argv);
    return runGuarded([&app] {
        LauncherWindow launcher;
        Form1 = &launcher;
        GameWindow game;
        Form2 = &game;
        launcher.show();
        app.exec();
    });
}
