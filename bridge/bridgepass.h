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

// One pass of a bridge listener over the bytes received since the previous pass.
// connections counts the listener's open connections, the asking one included;
// only "check" reads it. Pure: the window actions are left to the caller.
BridgeOutcome bridgePass(BridgeRole role, const QByteArray &request, qsizetype connections);

}
