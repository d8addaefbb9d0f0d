#pragma once
#include <QByteArray>

#include <functional>

// The token the launching desktop gave this start, so that the window it
// brings forward may take the focus: XDG_ACTIVATION_TOKEN (Wayland), else
// DESKTOP_STARTUP_ID (X11); empty when neither is set. Read it before the
// application object exists: Qt's X11 support takes DESKTOP_STARTUP_ID out of
// the environment when it connects to the display.
QByteArray launchActivationToken();

// Runs bringForward, which shows and activates a window, with a later start's
// token in force where Qt lets the client use it (Wayland).
void bringForwardWithToken(const QByteArray &token, const std::function<void()> &bringForward);
