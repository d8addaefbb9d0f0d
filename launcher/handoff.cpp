/*
 * Classifies a finished launcher navigation: the first blank page gets a placeholder, and a
 * hand-off marker or a known game page hands an address to the game.
 */
#include "launcher/handoff.h"

#include "base/webaddress.h"

namespace lorvane {

NavigationDecision decideNavigation(const QByteArray &url, bool firstNavigation,
                                    const QByteArray &portalHost, const QByteArray &partnerHost)
{
    if (firstNavigation && url == BlankPage.latin1())
        return {NavigationDecision::Action::WritePlaceholder, {}};

    const QByteArray marker(HandOffMarker);
    const qsizetype at = url.indexOf(marker);
    // The game address is everything after the first marker, and may be empty.
    if (at >= 0)
        return {NavigationDecision::Action::HandOff, url.mid(at + marker.size())};

    // Leaving out the first letter lets both http and Http match, but not https.
    if (url.contains("ttp://" + partnerHost + "/playgame_") || url.contains("ttp://" + portalHost + "/index"))
        return {NavigationDecision::Action::HandOff, url};

    return {};
}

}
