#pragma once
#include "base/hitcode.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Moves or resizes a top-level window with the pointer while the left button is
// held. The window system does it where it offers that (QWindow::startSystemMove
// and startSystemResize); where it refuses, as a display without a window manager
// does, the window follows the pointer by hand until the button is released.
class WindowDrag
{
public:
    explicit WindowDrag(QWidget *window);

    // At a left press on the window or one of its children, in screen pixels.
    void begin(lorvane::FrameGesture gesture, QPoint pressedAt);
    // True while a gesture made by hand is under way; the window has followed.
    bool follow(QPoint pointer);
    void end();

private:
    QWidget *const m_window;
    lorvane::FrameGesture m_byHand;
    QPoint m_pressedAt;
    QRect m_startGeometry;
};

namespace lorvane {

// The window's geometry after dragging the given edges by delta, never smaller
// than minimum; the opposite edges stay where they are.
QRect resizedGeometry(QRect start, Qt::Edges edges, QPoint delta, QSize minimum);

}
