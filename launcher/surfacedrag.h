#pragma once
#include <QPoint>

#include <optional>

class QMouseEvent;
class QWidget;

// Moves a top-level window while the left button, pressed on its own surface,
// stays down. The window system moves it where it offers to; where it refuses
// (no window manager) the window follows the pointer here.
class SurfaceDrag
{
public:
    explicit SurfaceDrag(QWidget *window);

    void press(const QMouseEvent *event);
    // True while this drag is moving the window by hand.
    bool move(const QMouseEvent *event);
    void release();

private:
    QWidget *const m_window;
    std::optional<QPoint> m_grab; // the pointer's offset from the window's corner
};
