#include "controls/picturebutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 50, 50);
}

void PictureButton::setSkinNormal(const QPixmap &picture)
{
    if (picture.isNull())
        return;
    m_skinNormal = picture;
    restart();
}

void PictureButton::setSkinOver(const QPixmap &picture)
{
    if (!picture.isNull())
        m_skinOver = picture;
}

void PictureButton::setSkinDown(const QPixmap &picture)
{
    if (!picture.isNull())
        m_skinDown = picture;
}

bool PictureButton::hitButton(const QPoint &pos) const
{
    const QSize area = m_skinNormal.deviceIndependentSize().toSize();
    return pos.x() >= 0 && pos.x() <= area.width() && pos.y() >= 0 && pos.y() <= area.height();
}

// Coming into view (also after the window was hidden or minimised) and a new
// size are repaints: they start again from the at-rest picture.
void PictureButton::showEvent(QShowEvent *)
{
    restart();
}

void PictureButton::resizeEvent(QResizeEvent *)
{
    restart();
}

void PictureButton::enterEvent(QEnterEvent *)
{
    drawPicture(m_skinOver);
}

void PictureButton::leaveEvent(QEvent *)
{
    drawPicture(m_skinNormal);
}

// A left press anywhere on the button holds it down: only the release's place
// decides the click. Other buttons draw nothing and go no further.
void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    drawPicture(m_skinDown);
    setDown(true);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    drawPicture(m_skinOver);
    // The click area counts the pixel under the pointer; QAbstractButton would
    // round a position between pixels (at a fractional ratio) to the nearest.
    const QPointF pixel(qFloor(event->position().x()), qFloor(event->position().y()));
    QMouseEvent atPixel(event->type(), pixel, event->scenePosition(), event->globalPosition(), event->button(),
                        event->buttons(), event->modifiers(), event->pointingDevice());
    QAbstractButton::mouseReleaseEvent(&atPixel);
    event->accept();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    if (!m_face.isNull() && m_face.devicePixelRatio() != devicePixelRatioF())
        restart();
    if (m_face.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rect(), m_face);
}

void PictureButton::drawPicture(const QPixmap &picture)
{
    if (picture.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_face.isNull() || m_face.size() != size() * ratio) {
        m_face = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_face.setDevicePixelRatio(ratio);
        m_face.fill(Qt::transparent);
    }
    QPainter painter(&m_face);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), size()), picture);
    painter.end();
    update();
}

void PictureButton::restart()
{
    m_face = QImage();
    update();
    drawPicture(m_skinNormal);
}
