#pragma once
#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

namespace lorvane {

// What a page may ask of the client beyond navigation.
enum class PageFeature {
    Notifications,
    PointerLock,
    Camera,
    Microphone,
    CameraAndMicrophone,
    Geolocation,
    ScreenCapture,
    ScreenAndSoundCapture,
};

enum class PermissionAnswer { Grant, Refuse, AskPlayer };

// The host of an origin as the player reads it: "host", or "host:port" when the
// origin names a port.
QString originHost(const QUrl &origin);

// Whether origin is a page of the build's portal, partner or resource host:
// http or https, the host (without case) with its port as built.
bool isBuildHostOrigin(const QUrl &origin);

// The answer to every request of a page, given at once. Pages of the build's
// hosts get notifications and the pointer lock; camera and microphone are the
// player's to allow, and the answer holds for the run, per origin and device
// (both at once are allowed when both are, refused when either is). Everything
// else, and every request of another host, is refused.
class PermissionPolicy
{
public:
    PermissionAnswer answer(const QUrl &origin, PageFeature feature) const;
    // The player's answer to AskPlayer; other features are never asked.
    void remember(const QUrl &origin, PageFeature feature, bool granted);

private:
    struct Devices
    {
        std::optional<bool> camera;
        std::optional<bool> microphone;
    };
    QHash<QString, Devices> m_answers; // by origin
};

}
