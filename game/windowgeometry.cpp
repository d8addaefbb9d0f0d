#include "game/windowgeometry.h"

namespace lorvane {

namespace {

int scaled(int side)
{
    // A double holds the product of an int and a float exactly; a float product
    // would round 1727.99995 up to 1728.
    return int(double(side) * double(SizeFactor));
}

int centred(int room, int length)
{
    return int((room - length) * 0.5);
}

}

QSize normalSize(QSize workArea)
{
    return {scaled(workArea.width()), scaled(workArea.height())};
}

QPoint normalPosition(QRect workArea, QSize actual)
{
    return workArea.topLeft()
        + QPoint(centred(workArea.width(), actual.width()), centred(workArea.height(), actual.height()));
}

}
