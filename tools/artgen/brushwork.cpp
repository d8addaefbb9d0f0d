/*
 * Painting helpers for generated art that work in premultiplied ARGB32 images carrying a device
 * pixel ratio, so callers give sizes and positions in logical units. canvas makes transparent
 * images sized in device pixels, blurred softens them with repeated box passes, and drawGlow uses
 * both to put a blurred copy of a shape behind the shape. The gold helpers stack strokes and fills
 * under one vertical metal gradient, cloudScroll builds a spiral path, and addGrain with seeded
 * gives noise that repeats for a given seed.
 */
#include "tools/artgen/brushwork.h"

#include <QPainter>
#include <QtMath>

namespace lorvane::art {

// size is logical; the image gets size times ratio device pixels, e.g. 100 by 40 at 1.5 gives 150
// by 60.
QImage canvas(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

qreal ratioOf(const QPainter &painter)
{
    return painter.device()->devicePixelRatio();
}

QImage cutOut(const QImage &image, const QRect &area)
{
    const qreal ratio = image.devicePixelRatio();
    // area is logical, so both corner and size are scaled to device pixels before copying.
    return image.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
}

namespace {

// One box pass along rows (horizontal) or columns, with running sums.
void boxPass(QImage &image, int radius, bool horizontal)
{
    const int w = image.width(), h = image.height();
    // A horizontal pass walks h rows of w pixels; a vertical one walks w columns of h pixels.
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    QList<QRgb> line(length);
    for (int l = 0; l < lines; ++l) {
        // Gives a reference to pixel i of line l, so reads and writes share one path for rows and
        // columns.
        auto at = [&](int i) -> QRgb & {
            return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(l))[i]
                              : reinterpret_cast<QRgb *>(image.scanLine(i))[l];
        };
        // The line is copied first because the writes below overwrite pixels the running sums
        // still need.
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            // Pixels beyond the ends count as zero while the divisor stays window, so edges fade:
            // with radius 1, pixel 0 sums two pixels and divides by 3.
            if (i < 0 || i >= length)
                return;
            const QRgb p = line[i];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        // Primes the window centred on pixel 0.
        for (int i = -radius; i <= radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            // sum[0] holds alpha, so it goes last in qRgba; the window then slides by dropping its
            // left pixel and adding the next.
            at(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

}

QImage blurred(const QImage &image, int radius)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // radius is logical; a device radius under 1 returns the converted copy unblurred.
    const int device = qRound(radius * out.devicePixelRatio());
    if (device < 1)
        return out;
    // Three box passes per axis approximate a Gaussian, each a half-width box: radius 4 at ratio
    // 1.5 gives device 6, pass 3, a 7-pixel window.
    const int pass = qMax(1, device / 2);
    for (int i = 0; i < 3; ++i) {
        boxPass(out, pass, true);
        boxPass(out, pass, false);
    }
    return out;
}

void drawGlow(QPainter &painter, const QPainterPath &shape, const QColor &colour, int radius)
{
    // A margin of three radii leaves room for the blur to spread without being cut at the canvas
    // edge.
    const QRect bounds = shape.boundingRect().toAlignedRect().adjusted(-3 * radius, -3 * radius, 3 * radius,
                                                                          3 * radius);
    QImage glow = canvas(bounds.size(), ratioOf(painter));
    {
        QPainter p(&glow);
        p.setRenderHint(QPainter::Antialiasing);
        // Moves the margined bounds' corner to the canvas origin; drawImage later puts it back at
        // that corner.
        p.translate(-bounds.topLeft());
        p.fillPath(shape, colour);
        // The stroke widens the shape so the glow reaches past its outline.
        p.setPen(QPen(colour, radius * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
    }
    painter.drawImage(bounds.topLeft(), blurred(glow, radius));
}

QLinearGradient goldMetal(qreal top, qreal bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, QColor(255, 243, 196));
    g.setColorAt(0.30, QColor(240, 201, 110));
    g.setColorAt(0.50, QColor(168, 116, 42));
    g.setColorAt(0.57, QColor(138, 90, 30));
    g.setColorAt(0.78, QColor(217, 166, 76));
    g.setColorAt(1.0, QColor(251, 227, 160));
    return g;
}

namespace {

QFont makeFont(const QString &family, qreal pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}

QFont serifFont(qreal pixelSize, int weight)
{
    return makeFont(QStringLiteral("Noto Serif CJK SC"), pixelSize, weight);
}

QFont sansFont(qreal pixelSize, int weight)
{
    return makeFont(QStringLiteral("Noto Sans CJK SC"), pixelSize, weight);
}

QPainterPath textPath(const QString &text, const QFont &font, const QRectF &box)
{
    QPainterPath path;
    // addText puts the baseline at y 0, so the text is centred by its ink bounds, not by font
    // metrics.
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    return path.translated(box.center() - ink.center());
}

void paintGoldText(QPainter &painter, const QPainterPath &text, const GoldText &style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Glow, rim, gold fill and a faint light outline are drawn in that order, each over the one
    // before.
    if (style.glowRadius > 0)
        drawGlow(painter, text, style.glow, style.glowRadius);
    if (style.rimWidth > 0) {
        // Doubled because the fill drawn next covers the inner half of the stroke.
        painter.setPen(QPen(style.rim, style.rimWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(text);
    }
    const QRectF ink = text.boundingRect();
    // The gradient spans this text's own ink, so every string gets the whole band.
    painter.fillPath(text, goldMetal(ink.top(), ink.bottom()));
    painter.setPen(QPen(QColor(255, 240, 200, 90), 0.6));
    painter.drawPath(text);
    painter.restore();
}

void paintGoldRim(QPainter &painter, const QPainterPath &path, qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF bounds = path.boundingRect();
    // Two units wider than the gold, leaving a one-unit dark border on each side of it.
    painter.setPen(QPen(palette::Ink, width + 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
    painter.setPen(QPen(QBrush(goldMetal(bounds.top(), bounds.bottom())), width, Qt::SolidLine, Qt::FlatCap,
                        Qt::MiterJoin));
    painter.drawPath(path);
    painter.setPen(QPen(QColor(90, 58, 22), qMax(1.0, width * 0.35), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(path);
    painter.setPen(QPen(QColor(255, 236, 180, 150), qMax(0.6, width * 0.12), Qt::SolidLine, Qt::FlatCap,
                        Qt::MiterJoin));
    // The highlight is shifted up and left by a quarter of the width.
    painter.drawPath(path.translated(-width * 0.25, -width * 0.25));
    painter.restore();
}

QPainterPath cloudScroll(QPointF centre, qreal size, bool mirrored)
{
    // An Archimedean spiral of one and a half turns, then a sweeping tail.
    const qreal turns = 1.6, outer = size * 0.32;
    const qreal maxAngle = turns * 2 * M_PI;
    const qreal flip = mirrored ? -1 : 1;
    QPainterPath path;
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal angle = t * maxAngle;
        const qreal r = outer * t;
        const QPointF p(centre.x() + flip * r * qCos(angle), centre.y() - r * qSin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    const QPointF end = path.currentPosition();
    // Tail control points are offsets from the spiral's end, scaled by size and mirrored by flip.
    path.cubicTo(end + QPointF(flip * size * 0.05, size * 0.35), end + QPointF(flip * size * 0.45, size * 0.38),
                 end + QPointF(flip * size * 0.7, size * 0.18));
    return path;
}

void addGrain(QImage &image, int strength, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            // Fully transparent pixels stay untouched.
            if (a == 0)
                continue;
            // n is uniform in minus strength to strength and scaled by alpha, since premultiplied
            // channels cannot exceed alpha: strength 8, alpha 128, n 8 adds 4.
            const int n = int(random.bounded(2 * strength + 1)) - strength;
            auto c = [&](int v) { return qBound(0, v + n * a / 255, a); };
            line[x] = qRgba(c(qRed(line[x])), c(qGreen(line[x])), c(qBlue(line[x])), a);
        }
    }
}

// The same seed yields the same sequence, so generated art repeats.
QRandomGenerator seeded(quint32 seed)
{
    return QRandomGenerator(seed);
}

qreal uniform(QRandomGenerator &random, qreal low, qreal high)
{
    // generateDouble lies in 0 up to 1, so the result lies in low up to but not including high.
    return low + random.generateDouble() * (high - low);
}

}
