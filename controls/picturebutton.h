#pragma once
#include <QImage>
#include <QPixmap>
#include <QWidget>

// A windowless button skinned with three pictures: at rest, pointer over it,
// pressed. It reacts to the mouse alone and takes no keyboard focus.
//
// What it shows follows the pointer events: entering draws SkinOver, leaving
// draws SkinNormal, a left press draws SkinDown, any release draws SkinOver.
// Each picture is drawn scaled to the whole button over what was shown
// before, so transparent parts of the new picture let the previous one show
// through. A repaint (showing the button, resizing it, writing SkinNormal,
// coming onto a screen of another density) starts again from the parent's
// background with SkinNormal on top. The pictures are drawn at the screen's
// device pixel ratio: one of the same logical size made for that ratio (see
// lorvane::loadPicture) reaches the screen pixel for pixel.
//
// A left release at X in 0..W and Y in 0..H (both ends included; W and H are
// SkinNormal's size in logical pixels, not the button's) emits clicked(),
// provided something is connected to it.
class PictureButton : public QWidget
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    const QPixmap &skinNormal() const { return m_skinNormal; }
    const QPixmap &skinOver() const { return m_skinOver; }
    const QPixmap &skinDown() const { return m_skinDown; }

    // Each setter copies the picture; the caller keeps its own. A null
    // pointer leaves the current picture in place.
    void setSkinNormal(const QPixmap *picture);
    void setSkinOver(const QPixmap *picture);
    void setSkinDown(const QPixmap *picture);

signals:
    void clicked(PictureButton *sender);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPicture(const QPixmap &picture);
    void restart();
    bool clickHits(const QMouseEvent *event) const;

    QPixmap m_skinNormal;
    QPixmap m_skinOver;
    QPixmap m_skinDown;
    // The pictures drawn since the last repaint, flattened; painted over the
    // parent's background. Drawing over in sequence is associative, so one
    // image holds the whole stack.
    QImage m_face;
};
