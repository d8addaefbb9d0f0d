#include "controls/picturebutton.h"

#include <QEnterEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

PictureButton::PictureButton(QWidget *parent)
    : QWidget(parent)
{
    setGeometry(0, 0, 50, 50);
}

void PictureButton::setSkinNormal(const QPixmap *picture)
{
    if (!picture)
        return;
    m_skinNormal = *picture;
    restart();
}

void PictureButton::setSkinOver(const QPixmap *picture)
{
    if (picture)
        m_skinOver = *picture;
}

void PictureButton::setSkinDown(const QPixmap *picture)
{
    if (picture)
        m_skinDown = *picture;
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

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        drawPicture(m_skinDown);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    drawPicture(m_skinOver);
    if (clickHits(event))
        emit clicked(this);
}

bool PictureButton::clickHits(const QMouseEvent *event) const
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (!isSignalConnected(QMetaMethod::fromSignal(&PictureButton::clicked)))
        return false;
    // The pixel under the pointer, in the button's own logical coordinates;
    // the area is the at-rest picture's logical size with both far edges
    // included.
    const int x = qFloor(event->position().x());
    const int y = qFloor(event->position().y());
    const QSize area = m_skinNormal.deviceIndependentSize().toSize();
    if (x < 0 || x > area.width())
        return false;
    return y >= 0 && y <= area.height();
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
