#pragma once
#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

// A button skinned with three pictures: at rest, pointer over it, pressed. It
// reacts to the mouse alone and takes no keyboard focus.
//
// What it shows follows the pointer events, not the button's state: entering
// draws SkinOver, leaving draws SkinNormal, a left press draws SkinDown, any
// release draws SkinOver. Each picture is drawn scaled to the whole button
// over what was shown before, so transparent parts of the new picture let the
// previous one show through. A repaint (showing the button, resizing it,
// writing SkinNormal, coming onto a screen of another density) starts again
// from the parent's background with SkinNormal on top. The pictures are drawn
// at the screen's device pixel ratio: one of the same logical size made for
// that ratio (see lorvane::loadPicture) reaches the screen pixel for pixel.
//
// A left release at X in 0..W and Y in 0..H clicks, wherever the press was
// (both ends included; X and Y the pixel under the pointer; W and H are
// SkinNormal's size in logical pixels, not the button's).
class PictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    const QPixmap &skinNormal() const { return m_skinNormal; }
    const QPixmap &skinOver() const { return m_skinOver; }
    const QPixmap &skinDown() const { return m_skinDown; }

    // A null picture leaves the current one in place.
    void setSkinNormal(const QPixmap &picture);
    void setSkinOver(const QPixmap &picture);
    void setSkinDown(const QPixmap &picture);

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawPicture(const QPixmap &picture);
    void restart();

    QPixmap m_skinNormal;
    QPixmap m_skinOver;
    QPixmap m_skinDown;
    // The pictures drawn since the last repaint, flattened; painted over the
    // parent's background. Drawing over in sequence is associative, so one
    // image holds the whole stack.
    QImage m_face;
};
