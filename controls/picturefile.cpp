#include "controls/picturefile.h"

#include <QIcon>
#include <QImageReader>
#include <QtMath>

namespace lorvane {

QPixmap loadPicture(const QString &path, qreal devicePixelRatio)
{
    // Asked at the whole ratio at or above the screen's, the icon hands over
    // its "@Nx" file as it is, not resampled to a fractional ratio; the
    // painter scales it once when it draws.
    return QIcon(path).pixmap(QImageReader(path).size(), qCeil(devicePixelRatio));
}

}
