/*
 * Starts a move or resize through the window system; where the system refuses, it records the
 * press and the window's geometry so follow() can place the window from the pointer's offset until
 * end() clears the gesture.
 */
#include "controls/windowdrag.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

WindowDrag::WindowDrag(QWidget *window)
    : m_window(window)
{
}

void WindowDrag::begin(lorvane::FrameGesture gesture, QPoint pressedAt)
{
    // A new press drops any by-hand gesture left over from before.
    end();
    QWindow *handle = m_window->windowHandle();
    if (!handle || (!gesture.move && !gesture.resize))
        return;
    // Move wins when a gesture asks for both; true means the system runs the drag and nothing is
    // kept.
    const bool bySystem = gesture.move ? handle->startSystemMove() : handle->startSystemResize(gesture.resize);
    if (bySystem)
        return;
    m_byHand = gesture;
    m_pressedAt = pressedAt;
    m_startGeometry = m_window->geometry();
}

bool WindowDrag::follow(QPoint pointer)
{
    if (!m_byHand.move && !m_byHand.resize)
        return false;
    const QPoint delta = pointer - m_pressedAt;
    if (m_byHand.move)
        m_window->move(m_startGeometry.topLeft() + delta);
    else
        m_window->setGeometry(lorvane::resizedGeometry(m_startGeometry, m_byHand.resize, delta, m_window->minimumSize()));
    return true;
}

void WindowDrag::end()
{
    m_byHand = {};
}

namespace lorvane {

QRect resizedGeometry(QRect start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    QRect result = start;
    if (edges & Qt::LeftEdge)
        result.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - minimum.width()));
    if (edges & Qt::RightEdge)
        result.setRight(std::max(start.right() + delta.x(), start.left() + minimum.width() - 1));
    if (edges & Qt::TopEdge)
        result.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - minimum.height()));
    if (edges & Qt::BottomEdge)
        result.setBottom(std::max(start.bottom() + delta.y(), start.top() + minimum.height() - 1));
    return result;
}

}
