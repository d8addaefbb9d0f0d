/*
 * Paints a night scene inside a given rectangle: sky, stars and halo, clouds, the moon, three
 * mountain ranges receding into mist, a pagoda, cranes, a rock with the swordsman, a pine bough,
 * embers and a vignette. paintLandscape calls the helpers from back to front, so each layer covers
 * the ones before it. Positions and sizes are fractions of the area, while some strokes, offsets
 * and radii are fixed in pixels. Each random element draws from its own fixed seed, so every run
 * paints the same picture. ridge uses fractalNoise to roughen the crests, and the foreground rock
 * reuses it.
 */
#include "tools/artgen/landscape.h"

#include "tools/artgen/brushwork.h"

#include <QPainter>
#include <QtMath>

namespace lorvane::art {

namespace {

struct Peak
{
    // centre is an x position, height the lift above the base line at that x, and width the
    // horizontal distance over which the lift falls off.
    qreal centre, height, width;
};

struct Ridge
{
    QPainterPath shape; // the range, closed down to the bottom of the area
    QList<QPointF> line; // its crest, left to right
};

// Smoothed noise of several scales, about -1..1, one value per sample.
QList<qreal> fractalNoise(int samples, quint32 seed)
{
    // Five octaves with knot spacings of 48, 24, 12, 6 and 3 samples and amplitudes halving from
    // 1, so the sum is bounded by plus or minus 1.9375. All knots come from one seeded stream.
    QRandomGenerator random = seeded(seed);
    QList<qreal> out(samples, 0.0);
    qreal amplitude = 1.0;
    for (int step = 48; step >= 3; step /= 2, amplitude *= 0.5) {
        QList<qreal> knots;
        // samples / step + 2 knots are needed so that knots[i / step + 1] exists for the last
        // sample.
        for (int i = 0; i <= samples / step + 1; ++i)
            knots.append(uniform(random, -1, 1));
        for (int i = 0; i < samples; ++i) {
            // Smoothstep between neighbouring knots: with step 48, sample 24 has t = 0.5 and lies
            // midway between them.
            const qreal t = qreal(i % step) / step;
            const qreal smooth = t * t * (3 - 2 * t);
            out[i] += amplitude * (knots[i / step] + (knots[i / step + 1] - knots[i / step]) * smooth);
        }
    }
    return out;
}

// A range of steep peaks over a base line, sampled every two pixels. The
// crags scale with the height of the slope they sit on.
Ridge ridge(const QRectF &area, qreal base, const QList<Peak> &peaks, qreal roughness, quint32 seed)
{
    // Samples every 2 pixels, starting 2 left of the area. For a width of 800 there are 403, the
    // last at 802, so the crest overshoots both edges.
    const int samples = int(area.width() / 2) + 3;
    const QList<qreal> noise = fractalNoise(samples, seed);
    Ridge r;
    for (int i = 0; i < samples; ++i) {
        const qreal x = area.left() - 2 + i * 2;
        qreal lift = 0;
        for (const Peak &p : peaks) {
            // The tallest peak over x wins, so overlapping peaks do not stack. height / (1 +
            // 2.5e^4 + 0.4e) stays near full close to the centre and then falls steeply: at e = 1
            // it is height / 3.9, and at e = 2 it is height / 41.8.
            const qreal d = (x - p.centre) / p.width;
            // Rounded tops over steep flanks, like the karst pillars of ink paintings.
            const qreal e = qAbs(d);
            lift = qMax(lift, p.height / (1 + e * e * e * e * 2.5 + e * 0.4));
        }
        // Noise scales with the lift. On the bare base line it moves the crest by up to 6 *
        // roughness pixels per unit of noise; under a 100-pixel lift it moves it by 18 *
        // roughness.
        r.line.append(QPointF(x, base - lift + noise[i] * roughness * (6 + lift * 0.12)));
    }
    // The outline closes 2 pixels below the area and past its left edge, so the fill leaves no gap
    // at the edges.
    r.shape.moveTo(area.left() - 2, area.bottom() + 2);
    for (const QPointF &point : std::as_const(r.line))
        r.shape.lineTo(point);
    r.shape.lineTo(r.line.last().x(), area.bottom() + 2);
    r.shape.closeSubpath();
    return r;
}

void paintSky(QPainter &p, const QRectF &a, QPointF moon)
{
    // Night blue at the top warms to orange at 0.78 of the height, where the far ranges stand,
    // then darkens to the bottom.
    QLinearGradient sky(0, a.top(), 0, a.bottom());
    sky.setColorAt(0.0, QColor(12, 9, 24));
    sky.setColorAt(0.35, QColor(34, 22, 44));
    sky.setColorAt(0.62, QColor(92, 50, 44));
    sky.setColorAt(0.78, QColor(150, 84, 42));
    sky.setColorAt(1.0, QColor(60, 32, 20));
    p.fillRect(a, sky);

    QRandomGenerator random = seeded(11);
    for (int i = 0; i < 160; ++i) {
        // Seed 11 fixes the stars. Raising a uniform number to the power 1.6 crowds them toward
        // the top, and all of them fall within the upper 55% of the area.
        const QPointF s(uniform(random, a.left(), a.right()), a.top() + a.height() * qPow(random.generateDouble(), 1.6) * 0.55);
        const qreal r = uniform(random, 0.35, 1.1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 236, 200, int(uniform(random, 40, 200))));
        p.drawEllipse(s, r, r);
    }
    // The moon's wide halo warms the sky around it.
    QRadialGradient halo(moon, a.width() * 0.75);
    halo.setColorAt(0.0, QColor(255, 214, 150, 150));
    halo.setColorAt(0.18, QColor(240, 170, 100, 80));
    halo.setColorAt(0.5, QColor(180, 100, 60, 25));
    halo.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(a, halo);
}

void paintMoon(QPainter &p, QPointF c, qreal r)
{
    // The gradient centre is up and left of the moon's centre, lighting the moon from there.
    QRadialGradient disc(c - QPointF(r * 0.25, r * 0.25), r * 1.25);
    disc.setColorAt(0.0, QColor(255, 250, 232));
    disc.setColorAt(0.55, QColor(252, 228, 170));
    disc.setColorAt(1.0, QColor(226, 170, 96));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, r, r);
    // Faint maria.
    QRandomGenerator random = seeded(23);
    // The save and restore limit the disc clip to the maria; IntersectClip keeps any clip the
    // caller had set.
    p.save();
    QPainterPath clip;
    clip.addEllipse(c, r, r);
    p.setClipPath(clip, Qt::IntersectClip);
    for (int i = 0; i < 9; ++i) {
        const QPointF m = c + QPointF(uniform(random, -0.6, 0.6) * r, uniform(random, -0.6, 0.6) * r);
        const qreal s = uniform(random, 0.12, 0.32) * r;
        QRadialGradient spot(m, s);
        spot.setColorAt(0, QColor(170, 120, 70, 55));
        spot.setColorAt(1, QColor(170, 120, 70, 0));
        p.setBrush(spot);
        // Each spot is drawn 1.4 times wider than its gradient radius, which makes it a soft
        // horizontal oval.
        p.drawEllipse(m, s * 1.4, s);
    }
    p.restore();
    // Drawn over the disc. Positions below the 0.6 stop take that stop's colour, so the disc
    // itself gets the 120-alpha tint, and the glow fades out between 0.96r and 1.6r.
    QRadialGradient glow(c, r * 1.6);
    glow.setColorAt(0.6, QColor(255, 230, 170, 120));
    glow.setColorAt(1.0, QColor(255, 200, 120, 0));
    p.setBrush(glow);
    p.drawEllipse(c, r * 1.6, r * 1.6);
}

// Soft, wind-drawn clouds: stacks of ellipses, blurred together.
void paintClouds(QPainter &p, const QRectF &a, qreal y, qreal thickness, const QColor &colour, int count,
                 quint32 seed)
{
    // Clouds are painted on their own layer, the size of the area and at the painter's ratio. The
    // layer is blurred by 7 and then drawn at the area's top-left, so the blur never touches what
    // is already painted. y is in the painter's coordinates and is moved into the layer's by
    // subtracting a.top().
    QImage layer = canvas(a.size().toSize(), ratioOf(p));
    {
        QPainter c(&layer);
        c.setRenderHint(QPainter::Antialiasing);
        c.setPen(Qt::NoPen);
        QRandomGenerator random = seeded(seed);
        for (int i = 0; i < count; ++i) {
            // Centres range from 10% left of the area to 10% past its right edge, so clouds run
            // off both sides.
            const qreal cx = uniform(random, -0.1, 1.1) * a.width();
            const qreal cy = y - a.top() + uniform(random, -1, 1) * thickness;
            const qreal w = uniform(random, 0.18, 0.45) * a.width();
            const qreal h = uniform(random, 0.2, 0.5) * thickness;
            QColor shade = colour;
            // Each ellipse keeps the hue at 50 to 100% of the given alpha.
            shade.setAlphaF(colour.alphaF() * uniform(random, 0.5, 1.0));
            c.setBrush(shade);
            c.drawEllipse(QPointF(cx, cy), w / 2, h / 2);
        }
    }
    p.drawImage(a.topLeft(), blurred(layer, 7));
}

void paintMist(QPainter &p, const QRectF &a, qreal top, qreal height, const QColor &colour)
{
    // Clear at top and full colour from 60% of height onward. The fill runs to the area's bottom,
    // and beyond top + height the end colour continues solid.
    QLinearGradient mist(0, top, 0, top + height);
    QColor clear = colour;
    clear.setAlpha(0);
    mist.setColorAt(0, clear);
    mist.setColorAt(0.6, colour);
    mist.setColorAt(1, colour);
    p.fillRect(QRectF(a.left(), top, a.width(), a.bottom() - top), mist);
}

// A pagoda of five tiers with up-turned eaves, its base centred at foot.
void paintPagoda(QPainter &p, QPointF foot, qreal height, const QColor &colour)
{
    const int tiers = 5;
    // Each tier uses 0.62 tier of wall and 0.38 tier of roof, so five tiers take 5 tier and the
    // finial 1.1 more: 6.1 of the 6.2 parts of height.
    const qreal tier = height / (tiers + 1.2);
    qreal y = foot.y();
    QPainterPath body;
    for (int i = 0; i < tiers; ++i) {
        // Widths shrink by 13% per tier, from 0.3 of the height at the bottom to 0.48 of that at
        // the top. Walls are 0.72 w wide and eaves 1.5 w, with their tips raised 0.22 tier.
        const qreal w = height * 0.30 * (1 - i * 0.13);
        const qreal wall = tier * 0.62;
        body.addRect(QRectF(foot.x() - w * 0.36, y - wall, w * 0.72, wall));
        // The eave: wide, thin, with curled tips.
        const qreal ey = y - wall;
        QPainterPath eave;
        eave.moveTo(foot.x() - w * 0.75, ey - tier * 0.22);
        eave.quadTo(foot.x() - w * 0.55, ey + tier * 0.05, foot.x() - w * 0.3, ey);
        eave.lineTo(foot.x() + w * 0.3, ey);
        eave.quadTo(foot.x() + w * 0.55, ey + tier * 0.05, foot.x() + w * 0.75, ey - tier * 0.22);
        eave.quadTo(foot.x() + w * 0.4, ey - tier * 0.18, foot.x() + w * 0.18, ey - tier * 0.38);
        eave.lineTo(foot.x() - w * 0.18, ey - tier * 0.38);
        eave.quadTo(foot.x() - w * 0.4, ey - tier * 0.18, foot.x() - w * 0.75, ey - tier * 0.22);
        body.addPath(eave);
        y = ey - tier * 0.38;
    }
    // The finial.
    body.addRect(QRectF(foot.x() - 1, y - tier * 1.1, 2, tier * 1.1));
    // The finial's rod and ball are fixed at 2 and 2.2 pixels whatever the height.
    body.addEllipse(QPointF(foot.x(), y - tier * 0.5), 2.2, 2.2);
    p.setPen(Qt::NoPen);
    // simplified() merges the walls, eaves and finial into one outline that is filled once.
    p.fillPath(body.simplified(), colour);

    // Lamp-lit windows.
    y = foot.y();
    // Retraces the tier heights with the same step of wall plus 0.38 tier, putting each lamp at
    // 45% of its wall's height: a soft glow and then a small bright pane.
    for (int i = 0; i < tiers; ++i) {
        const qreal wall = tier * 0.62;
        const QPointF lamp(foot.x(), y - wall * 0.45);
        QRadialGradient light(lamp, tier * 0.7);
        light.setColorAt(0, QColor(255, 200, 110, 200));
        light.setColorAt(1, QColor(255, 160, 60, 0));
        p.setBrush(light);
        p.drawEllipse(lamp, tier * 0.7, tier * 0.7);
        p.setBrush(QColor(255, 222, 150));
        p.drawRect(QRectF(lamp.x() - 1.2, lamp.y() - 1.6, 2.4, 3.2));
        y -= wall + tier * 0.38;
    }
}

// The wings' vertical offsets scale with flap, so a negative flap turns them downward. The neck
// and legs form a second, open subpath that fillPath closes.
void paintCrane(QPainter &p, QPointF c, qreal span, qreal flap, const QColor &colour)
{
    QPainterPath bird;
    bird.moveTo(c + QPointF(-span * 0.5, -span * 0.08 * flap));
    bird.quadTo(c + QPointF(-span * 0.22, -span * 0.3 * flap), c + QPointF(-span * 0.02, 0));
    bird.quadTo(c + QPointF(span * 0.22, -span * 0.3 * flap), c + QPointF(span * 0.5, -span * 0.08 * flap));
    bird.quadTo(c + QPointF(span * 0.2, -span * 0.1 * flap), c + QPointF(0, span * 0.09));
    bird.quadTo(c + QPointF(-span * 0.2, -span * 0.1 * flap), c + QPointF(-span * 0.5, -span * 0.08 * flap));
    // Long neck forward, legs trailing.
    bird.moveTo(c + QPointF(0, 0));
    bird.lineTo(c + QPointF(span * 0.34, span * 0.02));
    bird.lineTo(c + QPointF(span * 0.34, span * 0.05));
    bird.lineTo(c + QPointF(0, span * 0.06));
    bird.lineTo(c + QPointF(-span * 0.36, span * 0.1));
    bird.lineTo(c + QPointF(-span * 0.36, span * 0.12));
    bird.lineTo(c + QPointF(0, span * 0.09));
    p.fillPath(bird, colour);
}

// The swordsman, feet at foot, looking toward the moon; the wind from the
// right carries his scarf and hair to the left.
QPainterPath swordsman(QPointF foot, qreal height)
{
    // The figure is laid out on a 100-unit grid, feet at 0 and the top of the sword at -107, with
    // positive x to the right.
    const qreal s = height / 100.0;
    auto at = [&](qreal x, qreal y) { return foot + QPointF(x * s, y * s); };
    QPainterPath f;
    // Winding fill and simplified() return one outline for the head, robe, scarf, ribbon and
    // sword. The rim-light stroke in paintLandscape relies on this to trace only the outside.
    f.setFillRule(Qt::WindingFill);
    f.addEllipse(at(0.5, -91), 5.6 * s, 7 * s);                 // head
    f.addEllipse(at(-0.5, -99.5), 3.4 * s, 3.2 * s);            // topknot
    QPainterPath robe;
    robe.moveTo(at(-2.5, -85));
    robe.lineTo(at(3, -85));
    robe.cubicTo(at(8, -83), at(13, -81), at(13.5, -77));        // right shoulder
    robe.cubicTo(at(14, -68), at(11, -60), at(9, -54));          // right flank
    robe.cubicTo(at(12, -35), at(16, -14), at(19, 0));           // robe falls to the hem
    robe.lineTo(at(6, 0));
    robe.lineTo(at(4, -2));
    robe.lineTo(at(1, 0));
    robe.lineTo(at(-17, 0));
    robe.cubicTo(at(-22, -2), at(-27, -5), at(-31, -4));         // hem lifted by the wind
    robe.cubicTo(at(-22, -16), at(-14, -34), at(-10, -54));
    robe.cubicTo(at(-13, -62), at(-14, -71), at(-12.5, -78));    // left flank
    robe.cubicTo(at(-10, -82), at(-6, -84), at(-2.5, -85));
    f.addPath(robe);
    QPainterPath scarf;
    scarf.moveTo(at(-9, -81));
    scarf.cubicTo(at(-28, -90), at(-44, -70), at(-62, -78));
    scarf.cubicTo(at(-76, -84), at(-86, -80), at(-100, -88));
    scarf.cubicTo(at(-88, -74), at(-76, -72), at(-62, -69));
    scarf.cubicTo(at(-44, -62), at(-26, -76), at(-10, -71));
    scarf.closeSubpath();
    f.addPath(scarf);
    QPainterPath ribbon;
    ribbon.moveTo(at(-2.5, -101));
    ribbon.cubicTo(at(-9, -103), at(-13, -96), at(-21, -94));
    ribbon.cubicTo(at(-15, -93), at(-9, -98), at(-2.5, -98.5));
    ribbon.closeSubpath();
    f.addPath(ribbon);
    // The sword on his back, hilt over the right shoulder.
    QPainterPath sword;
    sword.moveTo(at(13.5, -107));
    sword.lineTo(at(15.5, -105.5));
    sword.lineTo(at(-9, -55));
    sword.lineTo(at(-11, -56));
    sword.closeSubpath();
    f.addPath(sword);
    QPainterPath guard;
    guard.moveTo(at(5, -96.5));
    guard.lineTo(at(12.5, -92.5));
    guard.lineTo(at(11.7, -91));
    guard.lineTo(at(4.2, -95));
    guard.closeSubpath();
    f.addPath(guard);
    return f.simplified();
}

// A pine bough of flat needle clusters, reaching in from the left edge.
void paintPine(QPainter &p, QPointF root, qreal reach, const QColor &colour)
{
    QPainterPath bough;
    // The bough tapers from 16 pixels at the root, from 6 above it to 10 below, to a point at
    // reach.
    bough.moveTo(root + QPointF(0, -6));
    bough.cubicTo(root + QPointF(reach * 0.3, -reach * 0.12), root + QPointF(reach * 0.6, reach * 0.05),
                  root + QPointF(reach, -reach * 0.05));
    bough.cubicTo(root + QPointF(reach * 0.6, reach * 0.1), root + QPointF(reach * 0.3, -reach * 0.02),
                  root + QPointF(0, 10));
    bough.closeSubpath();
    p.fillPath(bough, colour);
    // Seed 31 fixes the cluster sizes and the needle jitter.
    QRandomGenerator random = seeded(31);
    const QList<QPointF> clusters{root + QPointF(reach * 0.22, -reach * 0.08), root + QPointF(reach * 0.45, -reach * 0.02),
                                  root + QPointF(reach * 0.68, -reach * 0.01), root + QPointF(reach * 0.92, -reach * 0.06),
                                  root + QPointF(reach * 0.35, reach * 0.09), root + QPointF(reach * 0.8, reach * 0.1)};
    for (const QPointF &c : clusters) {
        const qreal size = uniform(random, 0.13, 0.18) * reach;
        p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap));
        // A twig from the bough, near root height, up to each cluster.
        p.drawLine(QPointF(c.x() - size * 0.5, root.y() + 2), c);
        // A fan of needles spread over the top of a flat pad.
        p.setPen(QPen(colour, 0.9, Qt::SolidLine, Qt::RoundCap));
        // 37 needles fanned over 188 to 352 degrees. Because y grows downward they point upward.
        // Their height is flattened to 0.6, and each is jittered by up to 2 degrees.
        for (int i = 0; i <= 36; ++i) {
            const qreal angle = qDegreesToRadians(188 + i * 164.0 / 36 + uniform(random, -2, 2));
            const qreal len = size * uniform(random, 0.8, 1.0);
            const QPointF base = c + QPointF(qCos(angle) * size * 0.1, 0);
            p.drawLine(base, base + QPointF(qCos(angle) * len, qSin(angle) * len * 0.6));
        }
        QPainterPath pad;
        pad.addEllipse(c, size * 0.9, size * 0.13);
        p.fillPath(pad, colour);
    }
    p.setPen(Qt::NoPen);
}

void paintEmbers(QPainter &p, const QRectF &a)
{
    QRandomGenerator random = seeded(41);
    p.setPen(Qt::NoPen);
    // Seed 41 fixes the embers. The square root pushes them toward the bottom, all within the
    // lower 55% of the area; their radii of 2.5 to 7 pixels do not scale.
    for (int i = 0; i < 55; ++i) {
        const QPointF e(uniform(random, a.left(), a.right()),
                        a.top() + a.height() * (0.45 + 0.55 * qSqrt(random.generateDouble())));
        const qreal r = uniform(random, 2.5, 7);
        QRadialGradient g(e, r);
        g.setColorAt(0, QColor(255, 220, 140, int(uniform(random, 120, 230))));
        g.setColorAt(0.25, QColor(255, 150, 60, 110));
        g.setColorAt(1, QColor(255, 100, 30, 0));
        p.setBrush(g);
        p.drawEllipse(e, r, r);
    }
}

}

void paintLandscape(QPainter &p, const QRectF &a)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The moon sits 60% across and 25% down, with a radius of 15% of the width. X and Y turn
    // fractions of the area into coordinates.
    const QPointF moon(a.left() + a.width() * 0.6, a.top() + a.height() * 0.25);
    const qreal moonR = a.width() * 0.15;
    auto X = [&](qreal t) { return a.left() + a.width() * t; };
    auto Y = [&](qreal t) { return a.top() + a.height() * t; };

    paintSky(p, a, moon);
    // The first cloud band is drawn before the moon and lies behind it; the second is drawn after
    // it and passes in front.
    paintClouds(p, a, Y(0.16), a.height() * 0.05, QColor(120, 80, 110, 90), 9, 5);
    paintMoon(p, moon, moonR);
    paintClouds(p, a, Y(0.3), a.height() * 0.04, QColor(90, 56, 70, 150), 7, 7);

    struct Layer
    {
        qreal base;
        QList<Peak> peaks;
        qreal rough;
        QColor tone;
        QColor mist;
    };
    const qreal H = a.height(), W = a.width();
    // Three ranges from back to front: each has a lower base, rougher crags, a darker tone and
    // thinner mist than the one before. Peaks at -0.02 and 1.0 across carry the ranges to the
    // edges.
    const QList<Layer> layers{
        {Y(0.6),
         {{X(0.03), H * 0.15, W * 0.04}, {X(0.13), H * 0.09, W * 0.035}, {X(0.24), H * 0.19, W * 0.035},
          {X(0.33), H * 0.12, W * 0.03}, {X(0.47), H * 0.1, W * 0.05}, {X(0.62), H * 0.14, W * 0.035},
          {X(0.72), H * 0.09, W * 0.03}, {X(0.88), H * 0.22, W * 0.04}, {X(1.0), H * 0.12, W * 0.04}},
         0.4, QColor(112, 72, 64), QColor(176, 110, 72, 130)},
        {Y(0.69),
         {{X(0.08), H * 0.2, W * 0.04}, {X(0.19), H * 0.11, W * 0.035}, {X(0.42), H * 0.17, W * 0.045},
          {X(0.53), H * 0.1, W * 0.03}, {X(0.66), H * 0.26, W * 0.035}, {X(0.74), H * 0.13, W * 0.03},
          {X(0.97), H * 0.18, W * 0.045}},
         0.6, QColor(70, 43, 40), QColor(160, 96, 60, 120)},
        {Y(0.78),
         {{X(-0.02), H * 0.3, W * 0.055}, {X(0.12), H * 0.14, W * 0.04}, {X(0.38), H * 0.15, W * 0.05},
          {X(0.5), H * 0.08, W * 0.04}, {X(0.8), H * 0.35, W * 0.045}, {X(0.92), H * 0.19, W * 0.04}},
         0.8, QColor(34, 21, 19), QColor(136, 80, 48, 100)},
    };
    for (int i = 0; i < layers.size(); ++i) {
        const Layer &l = layers[i];
        // Seeds 100, 101 and 102 give each range its own crest noise.
        const Ridge range = ridge(a, l.base, l.peaks, l.rough, 100 + i);
        // Ink-wash: darkest at the crests, paling into mist at the foot.
        QLinearGradient body(0, l.base - H * 0.3, 0, l.base + H * 0.05);
        body.setColorAt(0, l.tone.darker(115));
        body.setColorAt(1, l.tone.lighter(135));
        p.fillPath(range.shape, body);
        // The side toward the moon takes its light.
        p.save();
        p.setClipPath(range.shape, Qt::IntersectClip);
        QRadialGradient lit(moon, W * 0.7);
        // Moonlight alpha is 70, 52 and 34 from back to front, and the crest line's is 90, 65 and
        // 40, so the far ranges catch more light.
        lit.setColorAt(0, QColor(255, 200, 130, 70 - i * 18));
        lit.setColorAt(1, QColor(255, 200, 130, 0));
        p.fillRect(a, lit);
        p.restore();
        p.setPen(QPen(QColor(255, 210, 150, 90 - i * 25), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(range.line.constData(), range.line.size());
        p.setPen(Qt::NoPen);
        // The pagoda stands on the nearest range's 0.35-height peak at 0.8 across, its foot 4
        // pixels below that peak's unroughened top.
        if (i == 2)
            paintPagoda(p, QPointF(X(0.8), l.base - H * 0.35 + 4), H * 0.13, QColor(24, 14, 14));
        // Mist starts 0.08 height above each base and is drawn before the next range, so each
        // range's foot fades while the range in front rises clear of it.
        paintMist(p, a, l.base - H * 0.08, H * 0.12, l.mist);
    }
    paintClouds(p, a, Y(0.79), a.height() * 0.03, QColor(190, 120, 80, 120), 10, 9);

    // Three cranes on a line that falls to the right. y is moon.y + (t - 0.55) * 0.4 width + 0.2
    // moonR; for t = 0.67 that is 0.048 width + 0.2 moonR below the moon's centre. Adding 6 keeps
    // every span above 6 pixels.
    for (const auto &[t, s, flap] : {std::tuple{0.5, 0.07, 1.0}, {0.58, 0.05, -0.6}, {0.67, 0.04, 0.8}})
        paintCrane(p, QPointF(X(t), moon.y() + (t - 0.55) * a.width() * 0.4 + moonR * 0.2), a.width() * s * 0.9 + 6,
                   flap, QColor(20, 12, 14));

    // Foreground rock the swordsman stands on: a smooth profile roughened,
    // except the ledge under his feet.
    QPainterPath edge;
    // The smooth edge runs from 0.84 height at the left, levels near 0.855 around the figure and
    // drops to 0.97 at the right.
    edge.moveTo(a.left() - 2, Y(0.84));
    edge.cubicTo(QPointF(X(0.1), Y(0.83)), QPointF(X(0.2), Y(0.855)), QPointF(X(0.34), Y(0.855)));
    edge.cubicTo(QPointF(X(0.42), Y(0.856)), QPointF(X(0.46), Y(0.87)), QPointF(X(0.5), Y(0.9)));
    edge.cubicTo(QPointF(X(0.62), Y(0.96)), QPointF(X(0.8), Y(0.94)), QPointF(a.right() + 2, Y(0.97)));
    const int steps = 220;
    // 221 noise values with seed 300, one for each step along the edge.
    const QList<qreal> crags = fractalNoise(steps + 1, 300);
    QPainterPath rock;
    rock.moveTo(a.left() - 2, a.bottom() + 2);
    for (int i = 0; i <= steps; ++i) {
        // pointAtPercent spaces the steps evenly along the curve's length.
        const QPointF at = edge.pointAtPercent(qreal(i) / steps);
        // ledge is 0 within 0.06 width of the figure's x and rises to 1 at 0.12 width. At 0.09
        // width away it is 0.5, which halves the 5-pixel crag scale there.
        const qreal ledge = qBound(0.0, qAbs(at.x() - X(0.3)) / (a.width() * 0.06) - 1, 1.0);
        rock.lineTo(at + QPointF(0, crags[i] * 5 * ledge));
    }
    rock.lineTo(a.right() + 2, a.bottom() + 2);
    rock.closeSubpath();
    QLinearGradient rockTone(0, Y(0.83), 0, a.bottom());
    rockTone.setColorAt(0, QColor(30, 19, 15));
    rockTone.setColorAt(1, QColor(8, 5, 4));
    p.fillPath(rock, rockTone);
    p.setPen(QPen(QColor(255, 190, 120, 90), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rock);
    p.setPen(Qt::NoPen);

    // The figure is 0.24 of the height tall, with its feet at 0.857 on the smooth ledge.
    const QPainterPath hero = swordsman(QPointF(X(0.3), Y(0.857)), a.height() * 0.24);
    // Rim light on the moon side: a bright outline, then the figure shifted
    // away from the moon covers its far side.
    p.setPen(QPen(QColor(255, 214, 150, 220), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hero);
    p.setPen(Qt::NoPen);
    // The near-black copy is moved 1.6 left and 0.9 down. It covers the stroke on that side and
    // leaves it bright on the upper right.
    p.fillPath(hero.translated(-1.6, 0.9), QColor(8, 5, 5));

    // The root lies 4 pixels left of the area at 0.2 height, and the bough reaches 0.4 of the
    // width.
    paintPine(p, QPointF(a.left() - 4, Y(0.2)), a.width() * 0.4, QColor(10, 7, 6));
    paintEmbers(p, a);

    // Clear within 55% of a 0.75-height radius around a point right of and above centre, darkening
    // to alpha 170. Beyond the radius the corners stay at 170.
    QRadialGradient vignette(QPointF(X(0.55), Y(0.42)), a.height() * 0.75);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.fillRect(a, vignette);
    p.restore();
}

}
