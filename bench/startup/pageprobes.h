#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

class XScreen;

// What the screen shows, told from a few pixels: the launcher's picture, the
// demo portal and the demo game page.
namespace pageprobes {

// Points of the launcher's picture away from everything the launcher draws over
// it, with the picture's colours there.
class PictureProbe
{
public:
    explicit PictureProbe(const QImage &picture);
    // True if a window at this origin shows the picture at every point.
    bool shown(XScreen &screen, QPoint origin) const;

private:
    QList<QPair<QPoint, QRgb>> m_points;
};

// The buttons of the portal's list, top to bottom, in screen coordinates: the
// two servers the client takes over, the partner's game and the portal's own
// game page, a plain link.
QList<QRect> portalButtons(XScreen &screen, const QRect &page);
// The button in the frame inside the portal, likewise.
std::optional<QRect> frameButton(XScreen &screen, const QRect &page);
// True if the page area shows the game page's background and its stage's edge.
bool gamePagePainted(XScreen &screen, const QRect &page);
// True if the page area shows mostly the game page's background, drawn or not.
bool gameBackgroundShown(XScreen &screen, const QRect &page);
// The part of the game page with its texts, to tell one game's frame from another's.
QImage gamePageTexts(XScreen &screen, const QRect &page);
bool sameFrame(const QImage &one, const QImage &other);

}
