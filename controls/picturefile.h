#pragma once
#include <QPixmap>
#include <QString>

namespace lorvane {

// The picture at path as drawn for a screen of the given device pixel ratio:
// on a screen denser than 1x its "@2x" version (twice the pixels, device pixel
// ratio 2, the same logical size) where there is one, else path itself.
// QPixmap and QImage never look for "@2x" files on their own.
QPixmap loadPicture(const QString &path, qreal devicePixelRatio);

}
