#pragma once
#include <QRegion>

class QImage;

namespace lorvane {

// The pixels of image that are drawn at all: every pixel whose alpha is not
// zero, semi-transparent edges included. Used as a window's mask, it lets the
// fully transparent parts of a window's picture show what lies below and pass
// the pointer on to it.
QRegion opaqueRegion(const QImage &image);

}
