#pragma once
#include "tools/artgen/picture.h"

#include <QRectF>

class QPainter;

namespace lorvane::art {

// The game's seal: a gold ring around a night disc with a crescent moon,
// three peaks and an upright sword.
void paintMedallion(QPainter &painter, QPointF centre, qreal radius);

// The name "Lorvane" in raised gold letters, centred in box.
void paintWordmark(QPainter &painter, const QRectF &box, qreal pixelSize, int glowRadius);

// lorvane.png: the application, tray and desktop icon, 256 logical pixels
// drawn at ratio device pixels each.
Picture applicationIcon(qreal ratio);

// icons/lorvane-N.png: the icon theme's sizes from 16 to 256, each drawn at
// its own size so the small ones keep only what they can show.
Pictures themeIcons();

}
