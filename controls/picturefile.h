#pragma once
#include <QPixmap>
#include <QString>

namespace lorvane {

// The picture at path as drawn for a screen of the given device pixel ratio,
// at the logical size of the file at path: above 1x its "@2x" version (twice
// the pixels, device pixel ratio 2) where QIcon finds one for the application's
// screens, else path itself.
QPixmap loadPicture(const QString &path, qreal devicePixelRatio);

}
