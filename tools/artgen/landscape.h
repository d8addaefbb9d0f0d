#pragma once
#include <QRectF>

class QPainter;

namespace lorvane::art {

// The launcher's illustration: a moonlit range of steep peaks in layered
// mist, a pagoda on a far cliff, cranes across the moon, and a swordsman on
// a rock under a pine, with embers drifting up. Paints the whole area; the
// caller clips it to its frame.
void paintLandscape(QPainter &painter, const QRectF &area);

}
