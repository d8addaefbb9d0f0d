#include "controls/picturefile.h"

namespace lorvane {

QPixmap loadPicture(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        QString sharp = path;
        sharp.insert(dot > path.lastIndexOf(QLatin1Char('/')) ? dot : path.size(), QLatin1String("@2x"));
        // The image reader takes the ratio 2 from the "@2x" in the name.
        const QPixmap picture(sharp);
        if (!picture.isNull())
            return picture;
    }
    return QPixmap(path);
}

}
