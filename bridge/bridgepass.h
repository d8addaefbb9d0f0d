#pragma once
#include "bridge/bridgerole.h"
#include "bridge/tipchange.h"

#include <QByteArray>
#include <QString>

namespace lorvane {

// What one pass over a connection's request asks the listener to do.
struct BridgeOutcome
{
    enum class Action {
        Reply,          // write reply; the connection stays open
        ReplyAndClose,  // write reply, then close the connection
        Navigate,       // send the launcher's browser to address
        ShowTip,        // apply tip to the tray icon and show the balloon
        Refuse,         // an address the launcher will not open; nothing is written
        Fail,           // end the connection; message says why, tip holds what was set before
    };

    Action action = Action::Reply;
    QByteArray reply;
    QString address;
    TipChange tip;
    QString message;

    friend bool operator==(const BridgeOutcome &, const BridgeOutcome &) = default;
};

// The most bytes one request holds: a raw connection's pass takes at most this
// much, and a larger WebSocket message is refused.
inline constexpr qsizetype MaxPassBytes = 64 * 1024;

// One pass of a raw connection over the bytes received since the previous pass:
// the socket-policy request, or else the request's command view.
// connections counts the listener's open connections, the asking one included;
// only "check" reads it. Pure: the window actions are left to the caller.
BridgeOutcome bridgePass(BridgeRole role, const QByteArray &request, qsizetype connections);

// One WebSocket message, given as its command (a text message's text, a binary
// message's command view). There is no policy exchange on a WebSocket, so the
// outcome is never ReplyAndClose.
BridgeOutcome messagePass(BridgeRole role, const QString &command, qsizetype connections);

}
