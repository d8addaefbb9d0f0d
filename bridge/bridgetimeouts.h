#pragma once

// How long a bridge connection may take over its opening and, where it holds
// the game window's one slot, how long it may keep it without sending.
struct BridgeTimeouts
{
    // A start of "GET " alone waits this long for its rest; then it is a raw request.
    int openingWaitMs = 1000;
    // The time a connection has for a whole request or handshake: from its
    // start where it holds a slot, else from its first byte. A page sends its
    // handshake at once.
    int requestMs = 10000;
    // A connection with no page's origin behind it (raw, or a WebSocket without
    // an Origin header) keeps the slot only while it sends something this often.
    int idleMs = 60000;
};
