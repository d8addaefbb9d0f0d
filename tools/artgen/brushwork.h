#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRandomGenerator>

class QPainter;

// Shared painting vocabulary of the client's art: the palette, metal
// gradients, glows, engraved text and the cloud-scroll ornament.
namespace lorvane::art {

namespace palette {
inline const QColor Ink(11, 8, 6);
inline const QColor DarkGold(138, 100, 40);
inline const QColor Highlight(255, 244, 208);
inline const QColor Cinnabar(150, 36, 20);
}

// A transparent canvas to paint on: size in logical pixels, drawn at ratio
// device pixels each, so painting on it needs no scaling of its own.
QImage canvas(QSize size, qreal ratio);

// The device pixel ratio of what the painter draws on.
qreal ratioOf(const QPainter &painter);

// A copy of the logical area of a picture, at the picture's ratio.
QImage cutOut(const QImage &image, const QRect &area);

// Gaussian-like blur (three box passes) of a premultiplied image; radius in
// logical pixels.
QImage blurred(const QImage &image, int radius);

// A soft glow of the shape's outline and inside, in device coordinates.
void drawGlow(QPainter &painter, const QPainterPath &shape, const QColor &colour, int radius);

// Polished gold along a vertical span, light at the top, with a dark band
// across the middle like a reflection of the horizon.
QLinearGradient goldMetal(qreal top, qreal bottom);

QFont serifFont(qreal pixelSize, int weight = QFont::Bold);
QFont sansFont(qreal pixelSize, int weight = QFont::Bold);

// The text's outline, its ink centred in box.
QPainterPath textPath(const QString &text, const QFont &font, const QRectF &box);

// Text as raised gold: glow, dark rim, gradient fill, thin light edge.
struct GoldText
{
    QColor glow = QColor(255, 170, 60, 150);
    int glowRadius = 6;
    qreal rimWidth = 2.0;
    QColor rim = palette::Ink;
};
void paintGoldText(QPainter &painter, const QPainterPath &text, const GoldText &style = {});

// A bevelled gold band along a closed path: dark outer line, bright metal,
// dark inner line.
void paintGoldRim(QPainter &painter, const QPainterPath &path, qreal width);

// A classic cloud scroll: a spiral curl with a tail, fitting in about
// size x size around centre. mirrored flips it left-right.
QPainterPath cloudScroll(QPointF centre, qreal size, bool mirrored = false);

// Fine film grain over the painted parts of a premultiplied image.
void addGrain(QImage &image, int strength, quint32 seed);

// A fixed random stream so every run draws the same pictures.
QRandomGenerator seeded(quint32 seed);
qreal uniform(QRandomGenerator &random, qreal low, qreal high);

}
