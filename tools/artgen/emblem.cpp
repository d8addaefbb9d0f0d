/*
 * Paints the seal and the name plate's lettering from the shared brushwork helpers, and renders
 * the seal as icon pictures. paintMedallion builds the seal from the outside in, with every radius
 * a fraction of r. It uses the painter's device pixel ratio to decide whether studs and stars
 * would be large enough to see. icon puts the seal on a soft drop shadow in a square canvas, or
 * passes the square to smallIcon, a reduced seal laid on whole pixels, when it spans fewer than 40
 * device pixels.
 */
#include "tools/artgen/emblem.h"

#include "tools/artgen/brushwork.h"

#include <QPainter>
#include <QtMath>

namespace lorvane::art {

// The painter's state is saved at the start and restored at the end, so the disc clip, pens and
// brushes set here do not reach the caller.
void paintMedallion(QPainter &p, QPointF c, qreal r)
{
    // Fine detail only where it spans enough device pixels to be seen.
    const qreal pixels = r * ratioOf(p);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // The ring: polished gold with a groove and studs.
    p.setBrush(palette::Ink);
    // Ink disc at r, gold at 0.97r leaving a thin dark outline, a dark groove at 0.88r, then gold
    // again at 0.855r with the gradient turned upside down, so the inner band is lit from below
    // and reads as a bevel.
    p.drawEllipse(c, r, r);
    p.setBrush(goldMetal(c.y() - r, c.y() + r));
    p.drawEllipse(c, r * 0.97, r * 0.97);
    p.setBrush(QColor(70, 44, 18));
    p.drawEllipse(c, r * 0.88, r * 0.88);
    QLinearGradient inner = goldMetal(c.y() + r, c.y() - r);
    p.setBrush(inner);
    p.drawEllipse(c, r * 0.855, r * 0.855);
    if (pixels > 30) {
        // Twelve studs, 30 degrees apart, on the circle at 0.925r, midway between the groove's
        // edge at 0.88r and the outer gold's edge at 0.97r.
        for (int i = 0; i < 12; ++i) {
            const qreal a = i * M_PI / 6;
            const QPointF stud = c + QPointF(qCos(a), qSin(a)) * r * 0.925;
            // The gradient centre sits up and left of each stud, which puts its highlight on the
            // upper-left side.
            QRadialGradient g(stud - QPointF(r * 0.01, r * 0.01), r * 0.035);
            g.setColorAt(0, palette::Highlight);
            g.setColorAt(1, palette::DarkGold);
            p.setBrush(g);
            p.drawEllipse(stud, r * 0.028, r * 0.028);
        }
    }

    // The night disc.
    const qreal d = r * 0.8;
    // The disc radius d = 0.8r stays inside the inner gold band at 0.855r, so a sliver of that
    // band frames it; the gradient centre is raised by 0.3d to light the disc's top.
    QRadialGradient night(c - QPointF(0, d * 0.3), d * 1.3);
    night.setColorAt(0, QColor(70, 40, 40));
    night.setColorAt(0.6, QColor(30, 17, 16));
    night.setColorAt(1, QColor(8, 5, 5));
    p.setBrush(night);
    p.drawEllipse(c, d, d);
    QPainterPath disc;
    disc.addEllipse(c, d, d);
    // From here the clip confines the stars, the moon's halo and the peaks, which reach out to
    // 1.1d, to the disc. Clipping is switched off again before the sword is drawn.
    p.setClipPath(disc);

    if (pixels > 30) {
        // Seed 3 gives the same stars on every call. Each star draws x, y, alpha and size in that
        // order, so adding a draw shifts every star after it. Positions fall in the disc's upper
        // left, and any outside the circle are clipped.
        QRandomGenerator random = seeded(3);
        for (int i = 0; i < 18; ++i) {
            const QPointF star = c + QPointF(uniform(random, -0.8, 0.2) * d, uniform(random, -0.85, -0.05) * d);
            p.setBrush(QColor(255, 232, 190, int(uniform(random, 80, 220))));
            const qreal size = uniform(random, 0.006, 0.016) * d;
            p.drawEllipse(star, size, size);
        }
    }

    // Crescent moon, upper right, with its glow.
    const QPointF moon = c + QPointF(d * 0.28, -d * 0.34);
    // The moon sits at (0.28d, -0.34d) from the centre; its halo fades to clear at 0.8d.
    QRadialGradient halo(moon, d * 0.8);
    halo.setColorAt(0, QColor(255, 210, 140, 60));
    halo.setColorAt(1, QColor(255, 170, 90, 0));
    p.setBrush(halo);
    p.drawEllipse(moon, d * 0.8, d * 0.8);
    QPainterPath crescent;
    crescent.addEllipse(moon, d * 0.34, d * 0.34);
    QPainterPath bite;
    // The 0.3d bite is shifted up and left of the 0.34d moon disc, so subtracting it leaves a
    // crescent that is thickest at the lower right.
    bite.addEllipse(moon + QPointF(-d * 0.15, -d * 0.09), d * 0.3, d * 0.3);
    crescent = crescent.subtracted(bite);
    p.fillPath(crescent, goldMetal(moon.y() - d * 0.34, moon.y() + d * 0.34));

    // Three peaks rising from the bottom of the disc.
    QPainterPath peaks;
    // Starts below the disc, climbs the left side and passes summits at (-0.5d, 0.05d), (0, -0.1d)
    // and (0.55d, 0.1d) with valleys between them. The middle summit is highest because y grows
    // downward.
    peaks.moveTo(c + QPointF(-d * 1.1, d * 1.1));
    peaks.lineTo(c + QPointF(-d * 1.1, d * 0.55));
    peaks.quadTo(c + QPointF(-d * 0.7, d * 0.45), c + QPointF(-d * 0.5, d * 0.05));
    peaks.quadTo(c + QPointF(-d * 0.38, d * 0.35), c + QPointF(-d * 0.18, d * 0.42));
    peaks.quadTo(c + QPointF(-d * 0.05, d * 0.2), c + QPointF(d * 0.0, -d * 0.1));
    peaks.quadTo(c + QPointF(d * 0.1, d * 0.3), c + QPointF(d * 0.32, d * 0.38));
    peaks.quadTo(c + QPointF(d * 0.45, d * 0.15), c + QPointF(d * 0.55, d * 0.1));
    peaks.quadTo(c + QPointF(d * 0.72, d * 0.5), c + QPointF(d * 1.1, d * 0.55));
    peaks.lineTo(c + QPointF(d * 1.1, d * 1.1));
    peaks.closeSubpath();
    QLinearGradient stone(0, c.y() - d * 0.1, 0, c.y() + d);
    stone.setColorAt(0, QColor(120, 78, 40));
    stone.setColorAt(0.5, QColor(50, 30, 18));
    stone.setColorAt(1, QColor(20, 12, 8));
    p.fillPath(peaks, stone);
    // The crest line is stroked while the clip is still on, so the closing edges outside the disc
    // stay hidden; qMax keeps the pen at least 0.8 wide on small seals.
    p.setPen(QPen(QColor(250, 214, 140), qMax(0.8, d * 0.025)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(peaks);
    p.setPen(Qt::NoPen);
    p.setClipping(false);

    // The sword, point down, across the disc.
    const qreal w = d * 0.075;
    // Blade of half-width w from -0.5d to 0.72d with its point at 0.9d, an arched guard near
    // -0.5d, and a rounded grip that ends in a pommel at -0.9d.
    QPainterPath sword;
    sword.moveTo(c + QPointF(-w, -d * 0.5));
    sword.lineTo(c + QPointF(w, -d * 0.5));
    sword.lineTo(c + QPointF(w, d * 0.72));
    sword.lineTo(c + QPointF(0, d * 0.9));
    sword.lineTo(c + QPointF(-w, d * 0.72));
    sword.closeSubpath();
    QPainterPath guard;
    guard.moveTo(c + QPointF(-d * 0.3, -d * 0.56));
    guard.quadTo(c + QPointF(0, -d * 0.44), c + QPointF(d * 0.3, -d * 0.56));
    guard.lineTo(c + QPointF(d * 0.26, -d * 0.47));
    guard.quadTo(c + QPointF(0, -d * 0.36), c + QPointF(-d * 0.26, -d * 0.47));
    guard.closeSubpath();
    QPainterPath grip;
    grip.addRoundedRect(QRectF(c.x() - w * 0.8, c.y() - d * 0.86, w * 1.6, d * 0.34), w * 0.5, w * 0.5);
    grip.addEllipse(c + QPointF(0, -d * 0.9), w * 1.05, w * 1.05);
    // Uniting the parts gives one outline, so the glow and the ink stroke trace the silhouette
    // once, with no edges where the pieces overlap.
    QPainterPath whole = sword.united(guard).united(grip);
    drawGlow(p, whole, QColor(255, 190, 90, 130), qMax(2, int(d * 0.08)));
    p.setPen(QPen(palette::Ink, qMax(1.0, d * 0.03)));
    p.setBrush(goldMetal(c.y() - d * 0.9, c.y() + d * 0.9));
    p.drawPath(whole);
    p.setPen(QPen(QColor(255, 246, 220, 170), qMax(0.6, d * 0.012)));
    // A thin pale line down the middle of the blade, from below the guard to near the point.
    p.drawLine(c + QPointF(0, -d * 0.42), c + QPointF(0, d * 0.82));
    p.restore();
}

void paintWordmark(QPainter &p, const QRectF &box, qreal pixelSize, int glowRadius)
{
    QFont font = serifFont(pixelSize, QFont::Black);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    GoldText style;
    style.glowRadius = glowRadius;
    // The rim scales with the letters: 25 / 22 is about 1.14 for the name plate, and it never
    // drops below 1.
    style.rimWidth = qMax(1.0, pixelSize / 22);
    paintGoldText(p, textPath(QStringLiteral("Lorvane"), font, box), style);
}

namespace {

// The seal for menus and panels of a few dozen pixels: a plain gold ring, the
// crescent and a bright sword laid on whole pixels; the peaks, the glows and
// the dark outlines would only blur at this size.
QImage smallIcon(int side)
{
    // Drawn at ratio 1: icon passes only side, so the image has side device pixels whatever ratio
    // was requested.
    QImage image = canvas(QSize(side, side), 1);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The ink disc of r + 0.5 reaches the square's edge. For side 16 the ring is 1.6, which leaves
    // a night disc of d = 7.5 - 1.6 = 5.9.
    const qreal c = side / 2.0, r = side / 2.0 - 0.5;
    const qreal ring = qMax(1.5, side * 0.1);

    p.setBrush(palette::Ink);
    p.drawEllipse(QPointF(c, c), r + 0.5, r + 0.5);
    p.setBrush(goldMetal(c - r, c + r));
    p.drawEllipse(QPointF(c, c), r, r);
    const qreal d = r - ring;
    QRadialGradient night(QPointF(c, c - d * 0.3), d * 1.3);
    night.setColorAt(0, QColor(84, 46, 40));
    night.setColorAt(1, QColor(20, 11, 10));
    p.setBrush(night);
    p.drawEllipse(QPointF(c, c), d, d);

    const QPointF moon(c + d * 0.5, c - d * 0.32);
    QPainterPath crescent;
    crescent.addEllipse(moon, d * 0.32, d * 0.32);
    QPainterPath bite;
    bite.addEllipse(moon + QPointF(-d * 0.17, -d * 0.1), d * 0.27, d * 0.27);
    p.fillPath(crescent.subtracted(bite), QColor(250, 214, 140));

    // Pommel, grip, guard and blade on the pixel grid, the blade two pixels
    // wide (four from 32 pixels up) so it stays one clean stroke.
    const qreal blade = side >= 32 ? 4 : 2;
    // Rounding snaps the guard, tip and pommel to whole pixels. For side 16, c = 8 and d = 5.9
    // give guardY 6, tip 13 and top 4, so the 2-pixel blade fills columns 7 and 8 from row 6 to 12
    // and its point reaches 14.
    const qreal guardY = qRound(c - d * 0.38), tip = qRound(c + d * 0.82), top = qRound(c - d * 0.7);
    QPainterPath sword;
    // Winding fill and simplified() merge the overlapping rectangles, point and pommel into one
    // outline before the single gradient fill.
    sword.setFillRule(Qt::WindingFill);
    sword.addRect(QRectF(c - blade / 2, guardY, blade, tip - guardY - blade / 2));
    QPainterPath point;
    point.moveTo(c - blade / 2, tip - blade / 2);
    point.lineTo(c + blade / 2, tip - blade / 2);
    point.lineTo(c, tip + blade / 2);
    point.closeSubpath();
    sword.addPath(point);
    const qreal guard = qRound(d * 0.36);
    sword.addRect(QRectF(c - guard, guardY - blade / 2, 2 * guard, blade / 2));
    sword.addRect(QRectF(c - blade / 4, top, blade / 2, guardY - top));
    sword.addEllipse(QPointF(c, top), blade * 0.7, blade * 0.7);
    p.fillPath(sword.simplified(), goldMetal(c - d, c + d));
    // A pale overlay on the left half of the blade only, which gives it a lit edge.
    p.fillRect(QRectF(c - blade / 2, guardY, blade / 2, tip - guardY - blade / 2), QColor(255, 246, 220, 140));
    return image;
}

// The medallion on its drop shadow, filling a square of side logical pixels.
QImage icon(int side, qreal ratio)
{
    // With ratio 1 this sends theme sizes 16 to 32 to the simplified seal, while 48 and up get the
    // full medallion.
    if (side * ratio < 40)
        return smallIcon(side);
    QImage image = canvas(QSize(side, side), ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Layout uses a 256-unit grid: a shadow of radius 118 moved 3 down under a medallion of 120,
    // which leaves 8 units for the blurred shadow.
    const qreal unit = side / 256.0;
    const QPointF c(side / 2.0, side / 2.0);
    QPainterPath shadow;
    shadow.addEllipse(c + QPointF(0, 3 * unit), 118 * unit, 118 * unit);
    drawGlow(p, shadow, QColor(0, 0, 0, 150), qMax(1, qRound(4 * unit)));
    paintMedallion(p, c, 120 * unit);
    return image;
}

}

Picture applicationIcon(qreal ratio)
{
    return {QStringLiteral("lorvane.png"), icon(256, ratio), true};
}

Pictures themeIcons()
{
    Pictures out;
    // Every theme size is drawn at ratio 1, so each image has exactly side pixels and chooses its
    // level of detail by its own size.
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
        out.append({QStringLiteral("icons/lorvane-%1.png").arg(side), icon(side, 1), true});
    return out;
}

}
