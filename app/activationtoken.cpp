#include "app/activationtoken.h"

#include <QGuiApplication>

QByteArray launchActivationToken()
{
    const QByteArray wayland = qgetenv("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : wayland;
}

void bringForwardWithToken(const QByteArray &token, const std::function<void()> &bringForward)
{
    // Qt's Wayland support hands the compositor the token it finds in
    // XDG_ACTIVATION_TOKEN when a window asks to be activated. Qt 6.4 has no
    // public way to use a startup ID after it has connected to an X display,
    // so under X11 the window asks with the client's own last event time.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const bool useToken = wayland && !token.isEmpty();
    if (useToken)
        qputenv("XDG_ACTIVATION_TOKEN", token);
    bringForward();
    // Used once; not to be handed on to what the client starts later.
    if (useToken)
        qunsetenv("XDG_ACTIVATION_TOKEN");
}
