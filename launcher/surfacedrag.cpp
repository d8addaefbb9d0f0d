/*
 * Moves a window with the left button: press asks the window system first, and only when it
 * refuses records the grab offset that move applies until release clears it.
 */
#include "launcher/surfacedrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

SurfaceDrag::SurfaceDrag(QWidget *window)
    : m_window(window)
{
}

void SurfaceDrag::press(const QMouseEvent *event)
{
    // Cleared first so that a system move never inherits the offset of an earlier manual drag.
    m_grab.reset();
    if (m_window->windowHandle()->startSystemMove())
        return;
    m_grab = event->globalPosition().toPoint() - m_window->pos();
}

bool SurfaceDrag::move(const QMouseEvent *event)
{
    if (!m_grab || !event->buttons().testFlag(Qt::LeftButton))
        return false;
    m_window->move(event->globalPosition().toPoint() - *m_grab);
    return true;
}

void SurfaceDrag::release()
{
    m_grab.reset();
}
