/*
 * Answers page requests by origin. Only http or https origins whose host and port match a build
 * host get anything. For camera and microphone, the answer comes from what remember stored under
 * the origin's key. The key is the scheme plus host[:port], so the http and https origins of one
 * host are remembered apart.
 */
#include "base/permissionpolicy.h"

#include "buildconfig.h"

namespace lorvane {

namespace {

QString originKey(const QUrl &origin)
{
    return origin.scheme() + QStringLiteral("://") + originHost(origin);
}

PermissionAnswer fromRemembered(std::optional<bool> granted)
{
    if (!granted)
        return PermissionAnswer::AskPlayer;
    return *granted ? PermissionAnswer::Grant : PermissionAnswer::Refuse;
}

}

QString originHost(const QUrl &origin)
{
    const int port = origin.port();
    // QUrl::port() is -1 when the address names no port, giving "host"; with port 8080 it gives
    // "host:8080".
    return port < 0 ? origin.host() : origin.host() + QLatin1Char(':') + QString::number(port);
}

bool isBuildHostOrigin(const QUrl &origin)
{
    if (!origin.isValid() || (origin.scheme() != QLatin1String("http") && origin.scheme() != QLatin1String("https")))
        return false;
    const QString host = originHost(origin);
    for (const char *built : {build::PortalHost, build::PartnerHost, build::ResourceHost}) {
        // The build host is compared with the port included, so a host built without a port
        // matches only an origin that names none.
        if (host.compare(QLatin1String(built), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

PermissionAnswer PermissionPolicy::answer(const QUrl &origin, PageFeature feature) const
{
    if (!isBuildHostOrigin(origin))
        return PermissionAnswer::Refuse;
    // An origin never remembered yields Devices with both fields empty, so the device cases ask
    // the player.
    const Devices devices = m_answers.value(originKey(origin));
    switch (feature) {
    case PageFeature::Notifications:
    case PageFeature::PointerLock:
        return PermissionAnswer::Grant;
    case PageFeature::Camera:
        return fromRemembered(devices.camera);
    case PageFeature::Microphone:
        return fromRemembered(devices.microphone);
    case PageFeature::CameraAndMicrophone:
        // Compared with false so that an unset optional does not count; a stored refusal of either
        // device refuses both.
        if (devices.camera == false || devices.microphone == false)
            return PermissionAnswer::Refuse;
        if (devices.camera && devices.microphone)
            return PermissionAnswer::Grant;
        return PermissionAnswer::AskPlayer;
    case PageFeature::Geolocation:
    case PageFeature::ScreenCapture:
    case PageFeature::ScreenAndSoundCapture:
        break;
    }
    return PermissionAnswer::Refuse;
}

void PermissionPolicy::remember(const QUrl &origin, PageFeature feature, bool granted)
{
    // operator[] inserts an empty entry for an unseen origin; CameraAndMicrophone sets both
    // devices at once.
    Devices &devices = m_answers[originKey(origin)];
    if (feature == PageFeature::Camera || feature == PageFeature::CameraAndMicrophone)
        devices.camera = granted;
    if (feature == PageFeature::Microphone || feature == PageFeature::CameraAndMicrophone)
        devices.microphone = granted;
}

}
