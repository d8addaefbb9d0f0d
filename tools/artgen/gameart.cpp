/*
 * Renders the window title bar's pictures: a long bar strip, the seal logo, the name plate, a
 * right-end strip with the window buttons' recess, and six buttons in three states each.
 * paintBarProfile gives both strips identical columns, so they meet without a seam. Each button
 * starts as a cut-out of the rendered right-end image at its place. That image is therefore made
 * first and passed to every button function. gamePictures gathers everything under names built by
 * suffixed.
 */
#include "tools/artgen/gameart.h"

#include "tools/artgen/brushwork.h"
#include "tools/artgen/emblem.h"

#include <QPainter>
#include <QtMath>

namespace lorvane::art {

namespace {

// Logical height of the bar, the logo and the right end. The profile's gradient and its bottom
// lines are placed against it.
const int BarHeight = 45;

enum class State { Normal, Over, Down };

// For "exit", Normal gives game/exit.png, Over game/exit-over.png and Down game/exit-down.png.
QString suffixed(const QString &name, State state)
{
    switch (state) {
    case State::Over:
        return QStringLiteral("game/%1-over.png").arg(name);
    case State::Down:
        return QStringLiteral("game/%1-down.png").arg(name);
    case State::Normal:
        break;
    }
    return QStringLiteral("game/%1.png").arg(name);
}

// The bar's vertical profile: every column of the bar and of the button
// plate is the same, so the stretched bar and the plate meet without a seam.
void paintBarProfile(QPainter &p, int width)
{
    QLinearGradient g(0, 0, 0, BarHeight);
    g.setColorAt(0.0, QColor(66, 44, 24));
    g.setColorAt(0.04, QColor(46, 30, 17));
    g.setColorAt(0.55, QColor(26, 17, 10));
    g.setColorAt(0.93, QColor(14, 9, 6));
    g.setColorAt(1.0, QColor(14, 9, 6));
    p.fillRect(0, 0, width, BarHeight, g);
    // A light line at row 0; rows 42 to 44 are dark, bright gold and dark, forming a thin bevelled
    // rule along the bottom.
    p.fillRect(0, 0, width, 1, QColor(96, 66, 34));
    p.fillRect(0, BarHeight - 3, width, 1, QColor(50, 34, 18));
    p.fillRect(0, BarHeight - 2, width, 1, QColor(168, 124, 56));
    p.fillRect(0, BarHeight - 1, width, 1, QColor(58, 38, 18));
}

QImage bar(qreal ratio)
{
    const int width = 1500;
    QImage image = canvas(QSize(width, BarHeight), ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBarProfile(p, width);
    // A band of faint cloud scrolls, strongest near the left end.
    p.setBrush(Qt::NoBrush);
    // A scroll every 70 pixels while the position is under 1500, 22 in all. Alpha falls by one per
    // scroll, 34 for the first and 13 for the last. Odd scrolls sit 6 lower and are mirrored.
    for (int i = 0; i * 70 < width; ++i) {
        const int alpha = qMax(10, 34 - i);
        p.setPen(QPen(QColor(220, 170, 90, alpha), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(cloudScroll(QPointF(24 + i * 70, 20 + (i % 2) * 6), 26, i % 2));
    }
    // The painter is ended before addGrain changes the pixels directly.
    p.end();
    // The fixed seed gives the same grain on every run.
    addGrain(image, 2, 5);
    return image;
}

QImage logo(qreal ratio)
{
    QImage image = canvas(QSize(110, BarHeight), ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A gold streamer trailing from the seal under the name plate.
    QPainterPath streamer;
    // A band 5 pixels thick at the seal that narrows to 3 at the right edge and fades from alpha
    // 230 at x 30 to clear at 110. It is drawn first so the seal covers its start.
    streamer.moveTo(30, 30);
    streamer.cubicTo(55, 44, 80, 26, 110, 36);
    streamer.lineTo(110, 39);
    streamer.cubicTo(80, 31, 55, 48, 30, 35);
    streamer.closeSubpath();
    QLinearGradient fade(30, 0, 110, 0);
    fade.setColorAt(0, QColor(230, 180, 90, 230));
    fade.setColorAt(1, QColor(230, 180, 90, 0));
    p.fillPath(streamer, fade);
    QPainterPath seal;
    seal.addEllipse(QPointF(23.5, 22.5), 21, 21);
    // The glow shape is 0.5 larger than the seal. At ratio 1 the seal's 20.5 radius falls below
    // paintMedallion's detail threshold.
    drawGlow(p, seal, QColor(255, 150, 50, 110), 2);
    paintMedallion(p, QPointF(23.5, 22.5), 20.5);
    return image;
}

QImage emblem(qreal ratio)
{
    QImage image = canvas(QSize(101, 41), ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The name fills the top 27 pixels. The rule and jewel below share the centre x 50.5, which is
    // 8 + 85 / 2.
    paintWordmark(p, QRectF(2, 2, 97, 27), 25, 3);
    // A rule with a centre jewel under the name.
    QLinearGradient rule(8, 0, 93, 0);
    rule.setColorAt(0, QColor(212, 166, 74, 0));
    rule.setColorAt(0.5, QColor(240, 200, 120, 230));
    rule.setColorAt(1, QColor(212, 166, 74, 0));
    p.fillRect(QRectF(8, 33.5, 85, 1.2), rule);
    QPainterPath jewel;
    // A diamond of half-width 3.5 around (50.5, 34), on the rule's line, with a cinnabar dot at
    // its centre.
    jewel.moveTo(50.5, 30.5);
    jewel.lineTo(54, 34);
    jewel.lineTo(50.5, 37.5);
    jewel.lineTo(47, 34);
    jewel.closeSubpath();
    p.fillPath(jewel, goldMetal(30.5, 37.5));
    p.setPen(QPen(palette::Ink, 0.8));
    p.drawPath(jewel);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::Cinnabar);
    p.drawEllipse(QPointF(50.5, 34), 1.2, 1.2);
    return image;
}

// The window buttons' plate: a darker recess in the top-right corner.
const QRectF ButtonPlate(294, -6, 140, 34);

QImage barRight(qreal ratio)
{
    const int width = 420;
    QImage image = canvas(QSize(width, BarHeight), ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBarProfile(p, width);
    QPainterPath plate;
    // The plate runs from x 294 to 434 and y -6 to 28, past the image's top and right edges, so
    // only its lower-left rounded corner shows. The window buttons' places lie inside it.
    plate.addRoundedRect(ButtonPlate, 9, 9);
    QLinearGradient well(0, 0, 0, ButtonPlate.bottom());
    well.setColorAt(0, QColor(8, 5, 3));
    well.setColorAt(1, QColor(20, 13, 8));
    // The dark glow is drawn first as a shadow around the recess; the fill then covers its inside.
    drawGlow(p, plate, QColor(0, 0, 0, 160), 3);
    p.fillPath(plate, well);
    paintGoldRim(p, plate, 1.4);
    // Scroll work between the text buttons and the plate.
    p.setBrush(Qt::NoBrush);
    // The same scroll is stroked twice, wide ink and then narrow gold, so the gold gets a dark
    // outline.
    p.setPen(QPen(palette::Ink, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cloudScroll(QPointF(270, 30), 26, false));
    p.setPen(QPen(QBrush(goldMetal(20, 40)), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cloudScroll(QPointF(270, 30), 26, false));
    p.end();
    // Seed 6 gives grain that differs from the bar's seed 5.
    addGrain(image, 2, 6);
    return image;
}

// A button drawn over a copy of the plate under it, so all three states are
// opaque and each covers the one before it exactly.
QImage buttonBase(const QImage &plate, const QRect &place)
{
    // place is given in the right end's logical coordinates and must lie inside its 420 x 45. The
    // cut keeps the plate's ratio.
    return cutOut(plate, place).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void paintCaptionPlate(QPainter &p, const QRectF &r, State state, bool warning)
{
    // An elongated hexagon whose ends come to points 5 pixels in, at mid-height.
    QPainterPath shape;
    const qreal cut = 5;
    shape.moveTo(r.left() + cut, r.top());
    shape.lineTo(r.right() - cut, r.top());
    shape.lineTo(r.right(), r.center().y());
    shape.lineTo(r.right() - cut, r.bottom());
    shape.lineTo(r.left() + cut, r.bottom());
    shape.lineTo(r.left(), r.center().y());
    shape.closeSubpath();
    QLinearGradient fill(0, r.top(), 0, r.bottom());
    // hot is red when warning is set and brown-orange otherwise; it drives the Over and Down
    // fills.
    const QColor hot = warning ? QColor(170, 40, 22) : QColor(140, 70, 26);
    // Normal has its own dark fill. Over runs from a lighter to a darker hot. Down starts near
    // black at the top, the reverse of Over, so the plate looks pressed in.
    switch (state) {
    case State::Normal:
        fill.setColorAt(0, QColor(78, 34, 18));
        fill.setColorAt(1, QColor(34, 14, 8));
        break;
    case State::Over:
        fill.setColorAt(0, hot.lighter(125));
        fill.setColorAt(0.5, hot);
        fill.setColorAt(1, hot.darker(180));
        break;
    case State::Down:
        fill.setColorAt(0, QColor(18, 8, 5));
        fill.setColorAt(1, hot.darker(150));
        break;
    }
    if (state == State::Over)
        drawGlow(p, shape, QColor(255, 160, 60, 90), 2);
    p.fillPath(shape, fill);
    // The sheen covers the top half from one pixel down, inset by cut so it stays off the slanted
    // ends; pressed plates get none.
    if (state != State::Down) {
        QLinearGradient sheen(0, r.top(), 0, r.center().y());
        sheen.setColorAt(0, QColor(255, 220, 160, state == State::Over ? 80 : 45));
        sheen.setColorAt(1, QColor(255, 220, 160, 0));
        p.fillRect(r.adjusted(cut, 1, -cut, -r.height() / 2), sheen);
    }
    paintGoldRim(p, shape, state == State::Over ? 1.5 : 1.2);
}

GoldText captionStyle(State state)
{
    GoldText style;
    style.rimWidth = 0.9;
    // Only the hovered state gets a glow, radius 3; the rim is thin for 12-pixel text.
    style.glowRadius = state == State::Over ? 3 : 0;
    style.glow = QColor(255, 210, 120, 200);
    return style;
}

QImage captionButton(const QImage &plate, const QRect &place, const QString &caption, State state)
{
    QImage image = buttonBase(plate, place);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The plate is inset 1.5 pixels on every side: an 81 x 24 place gives a 78 x 21 plate at (1.5,
    // 1.5).
    paintCaptionPlate(p, QRectF(1.5, 1.5, place.width() - 3, place.height() - 3), state, false);
    QFont font = sansFont(12, QFont::Bold);
    // The five-character tray caption gets spacing 0.5; the four-character captions get 2.
    font.setLetterSpacing(QFont::AbsoluteSpacing, caption.size() > 4 ? 0.5 : 2);
    // Pressed text moves down one pixel, the same shift iconButton uses.
    const qreal shift = state == State::Down ? 1 : 0;
    paintGoldText(p, textPath(caption, font, QRectF(0, shift, place.width(), place.height())), captionStyle(state));
    return image;
}

enum class Icon { Exit, Size, Minimise };

void strokeIcon(QPainter &p, const QPainterPath &icon, State state)
{
    p.setBrush(Qt::NoBrush);
    // A wide ink stroke first, then gold half as wide on top, which leaves 0.9 pixels of dark on
    // each side. When hovered, the gold is a flat pale colour rather than a gradient over the
    // icon's bounds plus 2.
    p.setPen(QPen(palette::Ink, 3.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(icon);
    const QRectF b = icon.boundingRect();
    QBrush metal = state == State::Over ? QBrush(QColor(255, 236, 190)) : QBrush(goldMetal(b.top() - 2, b.bottom() + 2));
    p.setPen(QPen(metal, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(icon);
}

QImage iconButton(const QImage &plate, const QRect &place, Icon kind, State state)
{
    QImage image = buttonBase(plate, place);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1.5, 1.5, place.width() - 3, place.height() - 3);
    QPainterPath face;
    face.addRoundedRect(r, 4, 4);
    // At rest no face is drawn and the copied plate shows through. Over and Down fill a rounded
    // face, red for exit and brown otherwise, with a gold outline that is stronger when hovered.
    if (state != State::Normal) {
        const QColor hot = kind == Icon::Exit ? QColor(170, 40, 22) : QColor(130, 80, 30);
        QLinearGradient fill(0, r.top(), 0, r.bottom());
        fill.setColorAt(0, state == State::Over ? hot.lighter(120) : QColor(10, 5, 3));
        fill.setColorAt(1, state == State::Over ? hot.darker(170) : hot.darker(200));
        p.fillPath(face, fill);
        p.setPen(QPen(QColor(230, 180, 90, state == State::Over ? 200 : 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(face);
    }
    const qreal shift = state == State::Down ? 1 : 0;
    QPainterPath icon;
    switch (kind) {
    case Icon::Exit: {
        // An 8 x 8 cross centred at (14, 12) at the left of the 57-wide exit button, which leaves
        // room for its label.
        const QPointF c(14, 12 + shift);
        icon.moveTo(c + QPointF(-4, -4));
        icon.lineTo(c + QPointF(4, 4));
        icon.moveTo(c + QPointF(4, -4));
        icon.lineTo(c + QPointF(-4, 4));
        break;
    }
    case Icon::Size:
        // A 9 x 7 window with the corner of a second one behind it, drawn as an L from (8.5, 11)
        // down to 17.5 and across to 16.5.
        icon.addRect(QRectF(11.5, 6.5 + shift, 9, 7));
        icon.moveTo(8.5, 11 + shift);
        icon.lineTo(8.5, 17.5 + shift);
        icon.lineTo(16.5, 17.5 + shift);
        break;
    case Icon::Minimise:
        icon.moveTo(9, 16 + shift);
        icon.lineTo(20, 16 + shift);
        break;
    }
    strokeIcon(p, icon, state);
    if (kind == Icon::Exit) {
        QFont font = sansFont(12, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        // Only the exit button has a label, placed in the 31 pixels right of the cross, with the
        // same press shift.
        paintGoldText(p, textPath(QStringLiteral("退出"), font, QRectF(22, shift, 31, place.height())),
                      captionStyle(state));
    }
    return image;
}

}

Pictures gamePictures(qreal ratio)
{
    // The right end is rendered first because every button is cut from it.
    const QImage plate = barRight(ratio);
    Pictures out{{QStringLiteral("game/bar.png"), bar(ratio), false},
                 {QStringLiteral("game/logo.png"), logo(ratio), true},
                 {QStringLiteral("game/emblem.png"), emblem(ratio), true},
                 {QStringLiteral("game/bar-right.png"), plate, false}};
    struct IconButton
    {
        QString name;
        QRect place;
        Icon icon;
    };
    // Side by side inside the plate: minimise covers 300 to 329, size 329 to 358 and exit 358 to
    // 415.
    const QList<IconButton> icons{{QStringLiteral("exit"), QRect(358, 2, 57, 24), Icon::Exit},
                                  {QStringLiteral("size"), QRect(329, 2, 29, 24), Icon::Size},
                                  {QStringLiteral("minimise"), QRect(300, 2, 29, 24), Icon::Minimise}};
    struct CaptionButton
    {
        QString name;
        QRect place;
        QString caption;
    };
    // Along the bar's left part at 0 to 81, 83 to 164 and 170 to 251; the outer two sit 3 pixels
    // lower than reload.
    const QList<CaptionButton> captions{{QStringLiteral("tray"), QRect(170, 18, 81, 24), QStringLiteral("隐藏到托盘")},
                                        {QStringLiteral("reload"), QRect(83, 15, 81, 24), QStringLiteral("刷新游戏")},
                                        {QStringLiteral("back"), QRect(0, 18, 81, 24), QStringLiteral("返回大厅")}};
    // Output order is the four strips, then the six buttons at rest, all six hovered and all six
    // pressed, 22 pictures in all.
    for (State state : {State::Normal, State::Over, State::Down}) {
        for (const IconButton &b : icons)
            out.append({suffixed(b.name, state), iconButton(plate, b.place, b.icon, state), true});
        for (const CaptionButton &b : captions)
            out.append({suffixed(b.name, state), captionButton(plate, b.place, b.caption, state), true});
    }
    return out;
}

}
