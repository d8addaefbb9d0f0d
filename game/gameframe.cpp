// The game window's frame and bar: the 2-pixel strip sizes the window, the bar's
// pictures and title drag it and toggle its size.
#include "game/gamewindow.h"

#include "game/framehittest.h"

#include <QLabel>
#include <QMouseEvent>

// The window's contents margins leave this strip; with zero margins, as in full screen, no point
// is on it.
bool GameWindow::onFrameStrip(QPointF position) const
{
    const QPoint point = position.toPoint();
    return rect().contains(point) && !contentsRect().contains(point);
}

void GameWindow::mousePressEvent(QMouseEvent *event)
{
    // A maximised window neither sizes nor drags, so its presses take the ordinary widget path.
    if (event->button() != Qt::LeftButton || m_maximised || !onFrameStrip(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->globalPosition().toPoint();
    // Hit testing uses global coordinates against frameGeometry, the same space the drag follows.
    m_drag.begin(lorvane::frameGesture(lorvane::frameHitTest(at, frameGeometry())), at);
}

void GameWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->globalPosition().toPoint();
    // While a drag takes the move, the cursor is left as it is.
    if (m_drag.follow(at))
        return;
    const bool sizes = !m_maximised && onFrameStrip(event->position());
    // Mouse tracking brings moves without a button, so the sizing cursor follows the pointer over
    // the strip.
    setCursor(sizes ? lorvane::hitCursor(lorvane::frameHitTest(at, frameGeometry())) : Qt::ArrowCursor);
}

void GameWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag.end();
    QWidget::mouseReleaseEvent(event);
}

bool GameWindow::dragsWindow(const QObject *object) const
{
    return object == m_barPicture || object == m_buttonsPicture || object == m_title;
}

// The bar's pictures and its title drag the window and toggle its size.
bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!dragsWindow(watched))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The press is consumed even when no drag begins, so the label never handles it.
        if (mouse->button() == Qt::LeftButton && !m_maximised)
            m_drag.begin({true, {}}, mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        // Moves the drag does not claim go on to the label.
        return m_drag.follow(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    case QEvent::MouseButtonRelease:
        m_drag.end();
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            setWindowMode(Mode::Toggle);
        return true;
    default:
        // Other events reach the watched widget as usual.
        return false;
    }
}
