#include "popup/popupgeometry.h"

#include <algorithm>

namespace lorvane {

QRect popupGeometry(QRect requested, QRect opener, QRect workArea)
{
    QSize size(requested.width() > 0 ? requested.width() : DefaultPopupSize.width(),
               requested.height() > 0 ? requested.height() : DefaultPopupSize.height());
    size = size.boundedTo(workArea.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(opener.center());
    // Pulled back inside the work area, right and bottom first, so that the top
    // left corner stays reachable when both cannot hold.
    placed.moveLeft(std::max(workArea.left(), std::min(placed.left(), workArea.right() - size.width() + 1)));
    placed.moveTop(std::max(workArea.top(), std::min(placed.top(), workArea.bottom() - size.height() + 1)));
    return placed;
}

}
