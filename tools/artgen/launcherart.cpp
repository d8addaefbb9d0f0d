/*
 * Paints the launcher's window art at a given device pixel ratio and returns it as a list of named
 * images. paintBackground joins body, archPanel, plaque and a pearl into one silhouette and clips
 * all its painting to it. It then uses a mask painted without anti-aliasing to make every pixel
 * either fully transparent or fully opaque. launcherPictures builds that background first, checks
 * that it is opaque under each control, and only then cuts the round and clear-cache buttons out
 * of it so they match what lies beneath them. All rectangles here are in logical pixels of the
 * 1127 by 621 window.
 */
#include "tools/artgen/launcherart.h"

#include "tools/artgen/brushwork.h"
#include "tools/artgen/emblem.h"
#include "tools/artgen/landscape.h"

#include <QPainter>
#include <QtMath>

namespace lorvane::art {

namespace {

const QSize WindowSize(1127, 621);
// The browser panel the frame surrounds.
const QRect BrowserRect(485, 195, 605, 365);
// Each of these control rectangles must be opaque on the background (see launcherPictures). The
// close and minimise rectangles are also the areas roundButton cuts out, so its fixed centre
// (15.5, 16.5) assumes their 31 by 33 size.
const QRect CloseRect(1064, 143, 31, 33);
const QRect MinimiseRect(1020, 143, 31, 33);
const QRect ClearCacheRect(1002, 570, 88, 21);
const QRect AdvisoryRect(600, 573, 339, 37);
const QRect VersionRect(1014, 602, 66, 13);

// Builds an octagon by cutting each corner by cut along both axes. A cut above half of either side
// would make the edges cross.
QPainterPath chamfered(const QRectF &r, qreal cut)
{
    QPainterPath path;
    path.moveTo(r.left() + cut, r.top());
    path.lineTo(r.right() - cut, r.top());
    path.lineTo(r.right(), r.top() + cut);
    path.lineTo(r.right(), r.bottom() - cut);
    path.lineTo(r.right() - cut, r.bottom());
    path.lineTo(r.left() + cut, r.bottom());
    path.lineTo(r.left(), r.bottom() - cut);
    path.lineTo(r.left(), r.top() + cut);
    path.closeSubpath();
    return path;
}

// The illustration's panel: straight sides under a roof whose eaves turn
// up at both ends, inset by inset from the outline.
QPainterPath archPanel(qreal inset)
{
    // Inset pulls the sides and bottom in by inset, but moves the ridge down by 1.3 times inset,
    // the eave line by 0.3 times, and shrinks the eave tip, so nested panels stay roughly parallel
    // under the curved roof. With inset 9: l 25, r 467, bottom 610, top 41.7, eave 122.7, tip 4.4.
    // These fit inside the 25,24,442,587 area the landscape is painted into.
    const qreal l = 16 + inset, r = 476 - inset, bottom = 619 - inset;
    const qreal mid = (l + r) / 2, top = 30 + inset * 1.3, eave = 120 + inset * 0.3;
    const qreal tip = 8 - inset * 0.4;
    QPainterPath path;
    // The path starts and ends 14 above the bottom so the two lower corners are chamfered by 14.
    path.moveTo(l, bottom - 14);
    path.lineTo(l, eave + 8);
    // The left eave flicks out and up, then the roof rises in a concave
    // sweep to the ridge.
    path.quadTo(l - tip * 0.2, eave - 2, l - tip, eave - 16);
    path.quadTo(l + 40, eave - 10, l + 90, eave - 26);
    // The two cubics mirror each other about mid and meet in a point at the ridge.
    path.cubicTo(mid - 90, eave - 50, mid - 30, top + 40, mid, top);
    path.cubicTo(mid + 30, top + 40, mid + 90, eave - 50, r - 90, eave - 26);
    path.quadTo(r - 40, eave - 10, r + tip, eave - 16);
    path.quadTo(r + tip * 0.2, eave - 2, r, eave + 8);
    path.lineTo(r, bottom - 14);
    path.lineTo(r - 14, bottom);
    path.lineTo(l + 14, bottom);
    path.closeSubpath();
    return path;
}

// The name plaque over the browser frame: a wide cartouche whose ends curl
// like clouds.
QPainterPath plaque(qreal inset)
{
    // The cartouche spans x 604 to 970 and y 40 to 178 at inset 0. Each side moves in by inset,
    // and the ears shrink by half as much.
    const QRectF r(604 + inset, 40 + inset, 366 - 2 * inset, 138 - 2 * inset);
    const qreal ear = 34 - inset * 0.5;
    QPainterPath path;
    path.moveTo(r.left() + ear, r.top());
    path.lineTo(r.right() - ear, r.top());
    path.cubicTo(r.right() - ear * 0.2, r.top() - 2, r.right() + ear * 0.2, r.top() + ear * 0.6,
                 r.right() - ear * 0.1, r.top() + ear);
    // The side cubics bulge outward. Their midpoint lies 0.425 times ear beyond the edge: with
    // both control points at 0.6 ear and both ends at -0.1 ear, (−0.1 + 1.8 + 1.8 − 0.1) / 8 =
    // 0.425. At inset 0 that is about 14.5 px past x 970 and before x 604.
    path.cubicTo(r.right() + ear * 0.6, r.center().y() - 10, r.right() + ear * 0.6, r.center().y() + 10,
                 r.right() - ear * 0.1, r.bottom() - ear);
    path.cubicTo(r.right() + ear * 0.2, r.bottom() - ear * 0.6, r.right() - ear * 0.2, r.bottom() + 2,
                 r.right() - ear, r.bottom());
    path.lineTo(r.left() + ear, r.bottom());
    path.cubicTo(r.left() + ear * 0.2, r.bottom() + 2, r.left() - ear * 0.2, r.bottom() - ear * 0.6,
                 r.left() + ear * 0.1, r.bottom() - ear);
    path.cubicTo(r.left() - ear * 0.6, r.center().y() + 10, r.left() - ear * 0.6, r.center().y() - 10,
                 r.left() + ear * 0.1, r.top() + ear);
    path.cubicTo(r.left() - ear * 0.2, r.top() + ear * 0.6, r.left() + ear * 0.2, r.top() - 2,
                 r.left() + ear, r.top());
    path.closeSubpath();
    return path;
}

QPainterPath body(qreal inset)
{
    // Runs from (10, 124) to (1117, 619). The corner cut stays 18 whatever the inset.
    return chamfered(QRectF(10 + inset, 124 + inset, 1107 - 2 * inset, 495 - 2 * inset), 18);
}

// The window's outline: body, arch (with its pearl) and plaque.
QPainterPath outline()
{
    // The pearl sits on the ridge at mid x 246. The pearl painted later has radius 8.5 with a 1.5
    // pen, so it stays inside this radius-10 outline and is not masked away.
    QPainterPath pearl;
    pearl.addEllipse(QPointF(246, 22), 10, 10);
    // simplified merges the overlapping parts into one outline. The same path is used as the clip,
    // as the dark stroke and as the transparency mask.
    return body(0).united(archPanel(0)).united(plaque(0)).united(pearl).simplified();
}

// Fills a vertical dark gradient, then tiles faint scrolls every 96 by 56. Odd rows are shifted by
// 48 and alternate columns are mirrored through col % 2.
void paintLacquer(QPainter &p, const QRectF &area)
{
    QLinearGradient g(0, area.top(), 0, area.bottom());
    g.setColorAt(0, QColor(40, 26, 16));
    g.setColorAt(0.5, QColor(24, 15, 9));
    g.setColorAt(1, QColor(14, 9, 6));
    p.fillRect(area, g);
    // Faint cloud scrolls woven into the lacquer.
    p.setPen(QPen(QColor(200, 150, 80, 16), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Both loops run one cell past the far edge, so shifted rows still reach the right side.
    for (int row = 0; row * 56 < area.height() + 56; ++row)
        for (int col = 0; col * 96 < area.width() + 96; ++col) {
            const QPointF c(area.left() + col * 96 + (row % 2) * 48, area.top() + row * 56);
            p.drawPath(cloudScroll(c, 34, col % 2));
        }
}

// Only the two top corners get a scroll, and the right one is mirrored. Each curl is stroked
// twice: a wide ink line and then a narrower gold line on top, which leaves a dark outline.
void paintCornerScrolls(QPainter &p, const QRectF &r, qreal size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QList<std::pair<QPointF, bool>> corners{{r.topLeft() + QPointF(size * 0.45, size * 0.35), false},
                                                  {r.topRight() + QPointF(-size * 0.45, size * 0.35), true}};
    for (const auto &[c, mirrored] : corners) {
        const QPainterPath curl = cloudScroll(c, size, mirrored);
        p.setPen(QPen(palette::Ink, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curl);
        p.setPen(QPen(QBrush(goldMetal(c.y() - size * 0.4, c.y() + size * 0.4)), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curl);
    }
    p.restore();
}

QPainterPath rectPath(const QRectF &r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

void paintBrowserFrame(QPainter &p)
{
    // Grows the browser rectangle by 8 on every side. launcherPictures checks this same band for
    // opacity.
    const QRectF outer = QRectF(BrowserRect).adjusted(-8, -8, 8, 8);
    // A soft warm glow around the frame, then the bevelled band.
    drawGlow(p, rectPath(outer), QColor(255, 160, 60, 60), 8);
    p.fillRect(outer, palette::Ink);
    // The rim is inset by 4, inside the 8 px band.
    paintGoldRim(p, rectPath(outer.adjusted(4, 4, -4, -4)), 5);
    // Corner bosses.
    for (const QPointF &c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
        // Moves each boss 4 px toward the browser's centre. Corners left of or above the centre
        // move right or down, and the others move the other way.
        const QPointF at = c + QPointF(c.x() < BrowserRect.center().x() ? 4 : -4, c.y() < BrowserRect.center().y() ? 4 : -4);
        QPainterPath diamond;
        diamond.moveTo(at + QPointF(0, -8));
        diamond.lineTo(at + QPointF(8, 0));
        diamond.lineTo(at + QPointF(0, 8));
        diamond.lineTo(at + QPointF(-8, 0));
        diamond.closeSubpath();
        p.setPen(QPen(palette::Ink, 1.5));
        p.setBrush(goldMetal(at.y() - 8, at.y() + 8));
        p.drawPath(diamond);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::Cinnabar);
        // The diamonds reach 12 px in from the outer corner, so the final inner fill paints over
        // their innermost 4 px.
        p.drawEllipse(at, 2.2, 2.2);
    }
    // The inner area itself stays dark: the browser covers it.
    p.fillRect(BrowserRect, QColor(6, 4, 3));
}

void paintPlaque(QPainter &p)
{
    // Layers from the outside in: glow, ink silhouette, lacquer and gold rim at inset 4, then a
    // thin line at inset 11.
    const QPainterPath outer = plaque(0);
    drawGlow(p, outer, QColor(255, 150, 50, 70), 10);
    p.fillPath(outer, palette::Ink);
    // The gradient runs from y 40 to 178, the plaque's top and bottom at inset 0.
    QLinearGradient lacquer(0, 40, 0, 178);
    lacquer.setColorAt(0, QColor(92, 30, 18));
    lacquer.setColorAt(0.5, QColor(58, 18, 12));
    lacquer.setColorAt(1, QColor(34, 11, 8));
    p.fillPath(plaque(4), lacquer);
    paintGoldRim(p, plaque(4), 3.5);
    p.setPen(QPen(QColor(230, 180, 90, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(plaque(11));

    paintWordmark(p, QRectF(604, 54, 366, 80), 70, 10);
    QFont tagline = serifFont(16, QFont::Bold);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    const QPainterPath words = textPath(QStringLiteral("御剑问道 · 逍遥九州"), tagline, QRectF(604, 138, 366, 24));
    // The same text path, shifted 1 px down in translucent black, acts as a drop shadow under the
    // fill.
    p.fillPath(words.translated(0, 1), QColor(0, 0, 0, 160));
    p.fillPath(words, QColor(240, 206, 140));
    p.setPen(QPen(QColor(220, 170, 90, 180), 1));
    // Short rules either side of the tagline, at its middle height.
    p.drawLine(QPointF(660, 150), QPointF(688, 150));
    p.drawLine(QPointF(886, 150), QPointF(914, 150));
}

// Paints a rounded well over whatever is already there, dark at the top and lighter at the bottom,
// with a thin gold edge.
void paintRecess(QPainter &p, const QRectF &r, qreal radius)
{
    QPainterPath well;
    well.addRoundedRect(r, radius, radius);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(6, 4, 3));
    g.setColorAt(1, QColor(20, 13, 8));
    p.fillPath(well, g);
    p.setPen(QPen(QColor(170, 120, 60, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(well);
}

QImage paintBackground(qreal ratio)
{
    QImage image = canvas(WindowSize, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QPainterPath shape = outline();
    // Everything painted up to the final stroke is limited to the window silhouette.
    p.setClipPath(shape);
    paintLacquer(p, QRectF(QPointF(0, 0), QSizeF(WindowSize)));
    paintGoldRim(p, body(5), 3);

    // The illustration inside its arch.
    p.save();
    // IntersectClip combines the arch with the outline clip. restore then returns to the outline
    // clip alone.
    p.setClipPath(archPanel(9), Qt::IntersectClip);
    paintLandscape(p, QRectF(25, 24, 442, 587));
    p.restore();
    // The rim at inset 7 is painted after restore, so it covers the edge of the illustration
    // clipped at inset 9.
    paintGoldRim(p, archPanel(7), 4.5);

    // Order matters: the frame, then the plaque, then the scrolls, each painted over the one
    // before.
    paintBrowserFrame(p);
    paintPlaque(p);
    paintCornerScrolls(p, QRectF(BrowserRect).adjusted(-8, -48, 8, 0), 30);

    // Title-bar buttons sit on a dark plate.
    paintRecess(p, QRectF(1012, 138, 92, 43), 8);
    // The advisory and the bottom-right corner with the cache button and version.
    paintRecess(p, QRectF(AdvisoryRect).adjusted(-10, -2, 10, 4), 6);
    paintRecess(p, QRectF(996, 566, 104, 48), 6);
    p.setPen(QPen(QColor(200, 150, 80, 110), 1));
    p.drawLine(QPointF(1004, 597), QPointF(1092, 597));

    // Scrolls either side of the advisory.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(212, 166, 74, 150), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cloudScroll(QPointF(530, 590), 30, false));
    p.drawPath(cloudScroll(QPointF(972, 590), 30, true));

    // The outline's own edge: a dark line along the silhouette.
    p.setClipping(false);
    p.setPen(QPen(palette::Ink, 3));
    p.drawPath(shape);
    // The roof's finial: a gold pearl.
    QRadialGradient pearl(QPointF(243.5, 19), 10);
    pearl.setColorAt(0, palette::Highlight);
    pearl.setColorAt(0.45, QColor(226, 178, 84));
    pearl.setColorAt(1, QColor(96, 62, 24));
    p.setPen(QPen(palette::Ink, 1.5));
    p.setBrush(pearl);
    p.drawEllipse(QPointF(246, 22), 8.5, 8.5);
    p.end();

    // Grain is added before the mask pass, so that pass decides the final outline.
    addGrain(image, 3, 77);

    // The window's outline comes from this picture's fully transparent
    // pixels: the silhouette is drawn without anti-aliasing so each pixel is
    // either wholly in or wholly out.
    QImage mask = canvas(WindowSize, ratio);
    // Both images come from canvas with the same size and ratio, so their pixels line up. This
    // painter has no anti-aliasing hint, which keeps the mask edge hard.
    QPainter m(&mask);
    m.fillPath(shape, Qt::white);
    m.end();
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const QRgb *inside = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pixels outside the silhouette become fully transparent black. Pixels inside keep
            // their colour and get alpha 255.
            if (qAlpha(inside[x]) == 0)
                line[x] = 0;
            else
                line[x] |= 0xff000000;
        }
    }
    return image;
}

QImage advisory(qreal ratio)
{
    // Each line is drawn twice: a dark copy 1 px lower and then the light copy. Rows start at y 1
    // and 19 and are 17 tall, so the second ends at 36, inside the 37 px height.
    QImage image = canvas(AdvisoryRect.size(), ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QStringList lines{QStringLiteral("抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。"),
                            QStringLiteral("适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。")};
    QFont font = sansFont(12, QFont::Normal);
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF row(0, 1 + i * 18, AdvisoryRect.width(), 17);
        p.setFont(font);
        p.setPen(QColor(0, 0, 0, 200));
        p.drawText(row.translated(0, 1), Qt::AlignCenter, lines[i]);
        p.setPen(QColor(196, 170, 120));
        p.drawText(row, Qt::AlignCenter, lines[i]);
    }
    return image;
}

QImage linkButton(const QString &caption, bool pressed, qreal ratio)
{
    QImage image = canvas(QSize(128, 35), ratio);
    // The Ink fill covers the whole image before the plate is drawn, so the corners left by the
    // chamfer stay opaque.
    image.fill(palette::Ink);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate(1.5, 1.5, 125, 32);
    QPainterPath shape = chamfered(plate, 6);
    QLinearGradient fill(0, plate.top(), 0, plate.bottom());
    // Pressed plates use a darker gradient that reverses its direction, plus a shadow along the
    // top. Unpressed plates get a sheen over their upper half instead.
    if (pressed) {
        fill.setColorAt(0, QColor(30, 14, 8));
        fill.setColorAt(1, QColor(70, 30, 16));
    } else {
        fill.setColorAt(0, QColor(110, 44, 22));
        fill.setColorAt(0.5, QColor(70, 24, 14));
        fill.setColorAt(1, QColor(40, 14, 9));
    }
    p.fillPath(shape, fill);
    if (pressed) {
        // Shadow along the top edge: the plate sits lower.
        QLinearGradient shade(0, plate.top(), 0, plate.top() + 8);
        shade.setColorAt(0, QColor(0, 0, 0, 150));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillPath(shape, shade);
    } else {
        QLinearGradient sheen(0, plate.top(), 0, plate.center().y());
        sheen.setColorAt(0, QColor(255, 200, 140, 60));
        sheen.setColorAt(1, QColor(255, 200, 140, 0));
        p.fillPath(chamfered(plate.adjusted(2, 2, -2, -plate.height() / 2), 4), sheen);
    }
    paintGoldRim(p, chamfered(plate.adjusted(1, 1, -1, -1), 5.5), 1.8);
    // Diamond studs at both ends.
    for (qreal x : {11.0, 117.0}) {
        QPainterPath d;
        // When pressed, the studs and text drop 1 px so they move with the plate.
        const QPointF c(x, 17.5 + (pressed ? 1 : 0));
        d.moveTo(c + QPointF(0, -4));
        d.lineTo(c + QPointF(4, 0));
        d.lineTo(c + QPointF(0, 4));
        d.lineTo(c + QPointF(-4, 0));
        d.closeSubpath();
        p.fillPath(d, goldMetal(c.y() - 4, c.y() + 4));
    }
    QFont font = sansFont(15, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QPainterPath text = textPath(caption, font, QRectF(0, pressed ? 1 : 0, 128, 35));
    GoldText style;
    style.glowRadius = pressed ? 5 : 3;
    style.glow = pressed ? QColor(255, 190, 90, 200) : QColor(255, 150, 60, 110);
    style.rimWidth = 1.2;
    paintGoldText(p, text, style);
    return image;
}

// A round title-bar button baked onto the background under it.
QImage roundButton(const QImage &background, const QRect &place, bool cross)
{
    // Starts from the background's pixels at place, so whatever the disc does not cover shows
    // exactly what lies beneath the button.
    QImage image = cutOut(background, place).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(15.5, 16.5);
    QPainterPath disc;
    disc.addEllipse(c, 13, 13);
    drawGlow(p, disc, QColor(255, 150, 60, 60), 3);
    QRadialGradient lacquer(c - QPointF(3, 4), 15);
    lacquer.setColorAt(0, QColor(110, 40, 22));
    lacquer.setColorAt(1, QColor(36, 12, 8));
    p.fillPath(disc, lacquer);
    QPainterPath ring;
    ring.addEllipse(c, 12, 12);
    paintGoldRim(p, ring, 2.2);
    QPainterPath icon;
    // The cross is two 10 px diagonals and the minus is one 12 px bar, both drawn ink-wide first
    // and then gold on top.
    if (cross) {
        icon.moveTo(c + QPointF(-5, -5));
        icon.lineTo(c + QPointF(5, 5));
        icon.moveTo(c + QPointF(5, -5));
        icon.lineTo(c + QPointF(-5, 5));
    } else {
        icon.moveTo(c + QPointF(-6, 1.5));
        icon.lineTo(c + QPointF(6, 1.5));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::Ink, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(icon);
    p.setPen(QPen(QBrush(goldMetal(c.y() - 6, c.y() + 6)), 2.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(icon);
    return image;
}

QImage clearCacheButton(const QImage &background)
{
    QImage image = cutOut(background, ClearCacheRect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A corner radius of 9 on an 18 px-high pill makes its ends fully round. It is inset 1.5 in
    // the 88 by 21 cutout.
    const QRectF pill(1.5, 1.5, 85, 18);
    QPainterPath shape;
    shape.addRoundedRect(pill, 9, 9);
    QLinearGradient fill(0, pill.top(), 0, pill.bottom());
    fill.setColorAt(0, QColor(104, 44, 22));
    fill.setColorAt(1, QColor(42, 15, 9));
    p.fillPath(shape, fill);
    paintGoldRim(p, shape, 1.3);
    QFont font = sansFont(12, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    GoldText style;
    style.glowRadius = 0;
    style.rimWidth = 0.8;
    paintGoldText(p, textPath(QStringLiteral("清除缓存"), font, QRectF(0, 0, 88, 21)), style);
    return image;
}

// The launcher's controls that lie on the picture need it opaque under them.
void requireOpaque(const QImage &image, const QRect &logicalArea, const char *what)
{
    // Scales the logical rectangle into device pixels. At ratio 2 the close rectangle (1064, 143,
    // 31, 33) becomes (2128, 286, 62, 66).
    const qreal ratio = image.devicePixelRatio();
    const QRect area(logicalArea.topLeft() * ratio, logicalArea.size() * ratio);
    // The bounds are inclusive, since a QRect's bottom and right are its last row and column. The
    // first pixel with alpha below 255 stops the program through qFatal, naming the control and
    // the position.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                qFatal("background is not opaque under the %s at %d,%d", what, x, y);
}

}

Pictures launcherPictures(qreal ratio)
{
    // The background must be built and checked first, because the round and clear-cache buttons
    // are cut from it.
    const QImage background = paintBackground(ratio);
    requireOpaque(background, CloseRect, "close button");
    requireOpaque(background, MinimiseRect, "minimise button");
    requireOpaque(background, ClearCacheRect, "clear-cache button");
    requireOpaque(background, AdvisoryRect, "advisory");
    requireOpaque(background, VersionRect, "version label");
    requireOpaque(background, BrowserRect.adjusted(-8, -8, 8, 8), "browser frame");
    Pictures out{{QStringLiteral("launcher/background.png"), background, true},
                 {QStringLiteral("launcher/advisory.png"), advisory(ratio), true}};
    const QList<std::pair<QString, QString>> links{{QStringLiteral("official"), QStringLiteral("官方网站")},
                                                   {QStringLiteral("topup"), QStringLiteral("充值中心")},
                                                   {QStringLiteral("service"), QStringLiteral("客服中心")},
                                                   {QStringLiteral("gamecentre"), QStringLiteral("游戏中心")}};
    // Each link gives a normal image and a -down image. With the two images before and the three
    // after, the list holds 13 entries.
    for (const auto &[name, caption] : links) {
        out.append({QStringLiteral("launcher/link-%1.png").arg(name), linkButton(caption, false, ratio), false});
        out.append({QStringLiteral("launcher/link-%1-down.png").arg(name), linkButton(caption, true, ratio), false});
    }
    out.append({QStringLiteral("launcher/close.png"), roundButton(background, CloseRect, true), true});
    out.append({QStringLiteral("launcher/minimise.png"), roundButton(background, MinimiseRect, false), true});
    out.append({QStringLiteral("launcher/clearcache.png"), clearCacheButton(background), true});
    return out;
}

}
