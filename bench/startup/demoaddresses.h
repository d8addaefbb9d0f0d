#pragma once
#include <QByteArray>
#include <QString>

// Addresses on the demo site, as pages ask for them and as the server sees them.
namespace demoaddresses {

// The portal's address as the launcher makes it, with a number of the caller's.
QString portal(int number);
// The portal page's path, the start of every request for it.
QByteArray portalTarget();
// The frame inside the portal: asked for once the portal's document is read.
inline const QByteArray FrameTarget = "/frame.html";
// The demo game page; a query makes its texts differ from another game's.
QString game(const QString &query);
inline const QByteArray GameTarget = "/game.html";
// The portal's own game page, which it links to plainly.
inline const QByteArray LinkedGameTarget = "/index_game.html";
// The game pages' style sheet: its background colour cannot show before this is asked for.
inline const QByteArray GameStyleTarget = "/game.css";

}
