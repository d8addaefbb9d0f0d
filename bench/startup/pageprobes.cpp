#include "bench/startup/pageprobes.h"

#include "bench/startup/xscreen.h"

namespace pageprobes {

namespace {

// The demo pages' colours (demo/site): the portal's buttons, the background of
// the frame inside it and the game page's background.
constexpr QRgb PortalButton = 0x3a2413;
constexpr QRgb FrameBackground = 0x1a100a;
constexpr QRgb GameBackground = 0x10141c;

bool near(QRgb colour, QRgb expected)
{
    const int tolerance = 4;
    return qAbs(qRed(colour) - qRed(expected)) <= tolerance && qAbs(qGreen(colour) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(colour) - qBlue(expected)) <= tolerance;
}

// How many pixels across the stage's left edge, 20 pixels in, have the game
// page's background colour, and how many another: the edge is its border, or
// the focus ring over it when the page was reached by a click.
QPair<int, int> gameColours(XScreen &screen, const QRect &page)
{
    const QImage shot = screen.grab(QRect(page.x() + 10, page.y() + 30, 20, 150));
    QPair<int, int> counts;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (near(shot.pixel(x, y), GameBackground))
                ++counts.first;
            else
                ++counts.second;
        }
    }
    return counts;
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

QList<QRect> portalButtons(XScreen &screen, const QRect &page)
{
    // A strip inside the buttons' left ends (the list is indented 18 pixels),
    // left of their texts.
    const QRect strip(page.x() + 20, page.y(), 8, page.height());
    const QImage shot = screen.grab(strip);
    QList<QRect> buttons;
    int runStart = -1;
    for (int y = 0; y < shot.height(); ++y) {
        bool filled = true;
        for (int x = 0; x < shot.width() && filled; ++x)
            filled = near(shot.pixel(x, y), PortalButton);
        if (filled && runStart < 0)
            runStart = y;
        // A button is at least a line of text high.
        if (!filled && runStart >= 0 && y - runStart >= 10)
            buttons.append(QRect(page.x() + 18, strip.y() + runStart, 60, y - runStart));
        if (!filled)
            runStart = -1;
    }
    return buttons;
}

std::optional<QRect> frameButton(XScreen &screen, const QRect &page)
{
    // The frame sits at the list's indent; its button, 8 pixels further in, has
    // its text from 38 pixels on. Rows where the frame's background shows left of
    // the button's colour are the button's.
    const QRect strip(page.x() + 20, page.y(), 16, page.height());
    const QImage shot = screen.grab(strip);
    int runStart = -1;
    for (int y = 0; y < shot.height(); ++y) {
        const bool button = near(shot.pixel(2, y), FrameBackground) && near(shot.pixel(12, y), PortalButton);
        if (button && runStart < 0)
            runStart = y;
        if (!button && runStart >= 0 && y - runStart >= 10)
            return QRect(page.x() + 28, strip.y() + runStart, 60, y - runStart);
        if (!button)
            runStart = -1;
    }
    return std::nullopt;
}

bool gamePagePainted(XScreen &screen, const QRect &page)
{
    const auto [background, edge] = gameColours(screen, page);
    return background >= 20 * 150 / 2 && edge >= 100;
}

bool gameBackgroundShown(XScreen &screen, const QRect &page)
{
    return gameColours(screen, page).first >= 20 * 150 / 2;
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
