#include "bench/startup/pageprobes.h"

#include "bench/startup/xscreen.h"

namespace pageprobes {

namespace {

// The demo pages' colours (demo/site): the portal's buttons, the game page's
// background and its stage's border.
constexpr QRgb PortalButton = 0x3a2413;
constexpr QRgb GameBackground = 0x10141c;
constexpr QRgb GameBorder = 0x405070;

bool near(QRgb colour, QRgb expected)
{
    const int tolerance = 4;
    return qAbs(qRed(colour) - qRed(expected)) <= tolerance && qAbs(qGreen(colour) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(colour) - qBlue(expected)) <= tolerance;
}

}

PictureProbe::PictureProbe(const QImage &picture)
{
    // The moon, the hills, the sky, the mist, the name plate twice and the
    // frame's right edge: bright enough to tell from a window not yet drawn,
    // and none under the page area, a button or a label.
    const QList<QPoint> points{{290, 170}, {120, 330}, {40, 200}, {350, 480}, {780, 95}, {700, 150}, {1110, 450}};
    for (const QPoint &point : points)
        m_points.append({point, picture.pixel(point)});
}

bool PictureProbe::shown(XScreen &screen, QPoint origin) const
{
    for (const auto &[point, colour] : m_points) {
        const QImage pixel = screen.grab(QRect(origin + point, QSize(1, 1)));
        if (pixel.isNull() || !near(pixel.pixel(0, 0), colour))
            return false;
    }
    return true;
}

std::optional<QRect> portalButton(XScreen &screen, const QRect &page)
{
    // A strip inside the buttons' left ends (the list is indented 18 pixels),
    // left of their texts.
    const QRect strip(page.x() + 20, page.y(), 8, page.height());
    const QImage shot = screen.grab(strip);
    int runStart = -1;
    for (int y = 0; y < shot.height(); ++y) {
        bool filled = true;
        for (int x = 0; x < shot.width() && filled; ++x)
            filled = near(shot.pixel(x, y), PortalButton);
        if (filled && runStart < 0)
            runStart = y;
        // A button is at least a line of text high.
        if (!filled && runStart >= 0 && y - runStart >= 10)
            return QRect(page.x() + 18, strip.y() + runStart, 60, y - runStart);
        if (!filled)
            runStart = -1;
    }
    return std::nullopt;
}

bool gamePagePainted(XScreen &screen, const QRect &page)
{
    // Across the stage's left border, 20 pixels in.
    const QImage shot = screen.grab(QRect(page.x() + 10, page.y() + 30, 20, 150));
    int background = 0;
    int border = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            background += near(shot.pixel(x, y), GameBackground);
            border += near(shot.pixel(x, y), GameBorder);
        }
    }
    return background >= 100 && border >= 100;
}

QImage gamePageTexts(XScreen &screen, const QRect &page)
{
    return screen.grab(QRect(page.topLeft(), QSize(420, 220)) & page);
}

bool sameFrame(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return false;
    // A handful of pixels may differ (a caret, an edge); a different game's texts differ in hundreds.
    int different = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            different += one.pixel(x, y) != other.pixel(x, y);
    }
    return different <= 16;
}

}
