/*
 * Builds the game window's bar out of pictures loaded for the current screen's pixel ratio: a
 * stretching bar picture on the left and a fixed-width panel holding six picture buttons on the
 * right, with the title label and two pictures placed by hand over them. Each button forwards its
 * click to one of the bar's own signals, so the window connects to the bar and never to the
 * buttons. The widgets listed by dragAreas are the ones the window filters to drag itself.
 */
#include "game/gamebar.h"

#include "controls/picturebutton.h"
#include "controls/picturefile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace {

// The picture at path as made for the screen the widget's window shows on.
QPixmap screenPicture(const QWidget *widget, const QString &path)
{
    return lorvane::loadPicture(path, widget->screen()->devicePixelRatio());
}

QLabel *picture(QWidget *parent, const char *name, const QString &path)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(screenPicture(parent, path));
    return label;
}

// A bar button: where it lies on the buttons' panel, its three pictures' common
// name, and the bar's signal that a click sends.
struct BarButton
{
    const char *name;
    QRect place;
    const char *skin;
    // A pointer to one of GameBar's signals, so one table can connect every button.
    void (GameBar::*clicked)();
};

void createButton(GameBar *bar, QWidget *panel, const BarButton &spec)
{
    auto *button = new PictureButton(panel);
    button->setObjectName(QLatin1String(spec.name));
    button->setGeometry(spec.place);
    QObject::connect(button, &PictureButton::clicked, bar, spec.clicked);
    // Three files share one stem: the skin "exit" gives exit.png, exit-over.png and exit-down.png.
    const QString path = QStringLiteral(":/game/") + QLatin1String(spec.skin);
    const QPixmap normal = screenPicture(panel, path + QStringLiteral(".png"));
    const QPixmap over = screenPicture(panel, path + QStringLiteral("-over.png"));
    const QPixmap down = screenPicture(panel, path + QStringLiteral("-down.png"));
    button->setSkinNormal(normal);
    button->setSkinOver(over);
    button->setSkinDown(down);
}

}

GameBar::GameBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bar"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    setFixedHeight(45);
    // The frame's sizing cursors stop at the bar.
    setCursor(Qt::ArrowCursor);

    m_barPicture = picture(this, "barPicture", QStringLiteral(":/game/bar.png"));
    m_barPicture->setScaledContents(true);
    // With the Ignored size policy the pixmap's size sets no minimum, so the picture shrinks with
    // a narrow window while stretch 1 gives it all spare width.
    m_barPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("barButtons"));
    buttons->setAutoFillBackground(true);
    buttons->setPalette(QPalette(Qt::black));
    buttons->setFixedWidth(422);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_barPicture, 1);
    layout->addWidget(buttons);

    // Seven spaces give the label a width before any page title arrives; it is placed by hand,
    // outside the layout.
    m_title = new QLabel(QString(7, QLatin1Char(' ')), this);
    m_title->setObjectName(QStringLiteral("title"));
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft YaHei UI Light"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(17);
    font.setBold(true);
    m_title->setFont(font);
    QPalette shadow = m_title->palette();
    shadow.setColor(QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
    m_title->setPalette(shadow);
    m_title->move(383, 9);
    m_title->adjustSize();
    // Drawn on the bar itself: a long title passes under the buttons' panel.
    m_title->stackUnder(buttons);
    // The two pictures at the bar's left end lie above it and take no part in dragging.
    picture(this, "logo", QStringLiteral(":/game/logo.png"))->setGeometry(0, 0, 110, 45);
    // Made after the title, so both stack above it.
    picture(this, "emblem", QStringLiteral(":/game/emblem.png"))->setGeometry(74, 2, 101, 45);

    m_buttonsPicture = picture(buttons, "barButtonsPicture", QStringLiteral(":/game/bar-right.png"));
    m_buttonsPicture->setGeometry(0, 0, 422, 45);
    // Places are in the panel's coordinates: the exit button, starting at x 358 with width 57,
    // ends at 415 inside the 422-pixel panel.
    const BarButton barButtons[] = {
        {"exitButton", {358, 2, 57, 24}, "exit", &GameBar::exitClicked},
        {"sizeButton", {329, 2, 29, 24}, "size", &GameBar::sizeClicked},
        {"minimiseButton", {300, 2, 29, 24}, "minimise", &GameBar::minimiseClicked},
        {"trayButton", {170, 18, 81, 24}, "tray", &GameBar::trayClicked},
        {"reloadButton", {83, 15, 81, 24}, "reload", &GameBar::reloadClicked},
        {"backButton", {0, 18, 81, 24}, "back", &GameBar::backClicked},
    };
    for (const BarButton &barButton : barButtons)
        createButton(this, buttons, barButton);
}

void GameBar::setTitle(const QString &title)
{
    // adjustSize lets the label grow to the full text instead of clipping it.
    m_title->setText(title);
    m_title->adjustSize();
}

QList<QWidget *> GameBar::dragAreas() const
{
    return {m_barPicture, m_buttonsPicture, m_title};
}
