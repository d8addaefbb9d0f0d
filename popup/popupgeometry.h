#pragma once
#include <QRect>

// Where a window that a page opens goes: the size the page asked for (its
// window.open features) or a default one, never larger than the work area,
// centred on the window that opened it and kept inside the work area.
namespace lorvane {

inline constexpr QSize DefaultPopupSize(1000, 700);

// requested: the page's wish, empty sides when it named none. opener: the
// opening window's frame.
QRect popupGeometry(QRect requested, QRect opener, QRect workArea);

}
