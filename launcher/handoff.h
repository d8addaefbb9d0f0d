#pragma once
#include <QByteArray>

// What the launcher does with a completed navigation. Works on the 8-bit form of
// the address in the client's code page; all tests are exact and case-sensitive.
namespace lorvane {

struct NavigationDecision
{
    enum class Action { None, WritePlaceholder, HandOff };
    Action action = Action::None;
    QByteArray gameUrl; // for HandOff
};

// The hand-off marker: "client://loadgame|" less its first letter, so a capital C
// matches too.
inline constexpr char HandOffMarker[] = "lient://loadgame|";

// firstNavigation: the launcher's first blank page has not completed yet.
// portalHost, partnerHost: the built-in hosts ("host" or "host:port").
// A hand-off address hands over the text that follows the marker; a known game
// page ("ttp://" + partner host + "/playgame_", else "ttp://" + portal host +
// "/index", anywhere in the address) hands over the whole address.
NavigationDecision decideNavigation(const QByteArray &url, bool firstNavigation,
                                    const QByteArray &portalHost, const QByteArray &partnerHost);

}
