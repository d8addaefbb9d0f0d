// The game window's bar: its pictures, the page's title and the six buttons.
#include "game/gamewindow.h"

#include "controls/picturebutton.h"
#include "controls/picturefile.h"
#include "shell/webbrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

#include <functional>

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
// name, and what a click does.
struct BarButton
{
    const char *name;
    QRect place;
    const char *skin;
    std::function<void()> click;
};

PictureButton *createButton(QWidget *panel, const BarButton &spec)
{
    auto *button = new PictureButton(panel);
    button->setObjectName(QLatin1String(spec.name));
    button->setGeometry(spec.place);
    QObject::connect(button, &PictureButton::clicked, panel, spec.click);
    const QString path = QStringLiteral(":/game/") + QLatin1String(spec.skin);
    const QPixmap normal = screenPicture(panel, path + QStringLiteral(".png"));
    const QPixmap over = screenPicture(panel, path + QStringLiteral("-over.png"));
    const QPixmap down = screenPicture(panel, path + QStringLiteral("-down.png"));
    button->setSkinNormal(normal);
    button->setSkinOver(over);
    button->setSkinDown(down);
    return button;
}

}

void GameWindow::createBar(QWidget *bar)
{
    m_barPicture = picture(bar, "barPicture", QStringLiteral(":/game/bar.png"));
    m_barPicture->setScaledContents(true);
    m_barPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *buttons = new QWidget(bar);
    buttons->setObjectName(QStringLiteral("barButtons"));
    buttons->setAutoFillBackground(true);
    buttons->setPalette(QPalette(Qt::black));
    buttons->setFixedWidth(422);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_barPicture, 1);
    layout->addWidget(buttons);

    m_title = new QLabel(QString(7, QLatin1Char(' ')), bar);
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
    picture(bar, "logo", QStringLiteral(":/game/logo.png"))->setGeometry(0, 0, 110, 45);
    picture(bar, "emblem", QStringLiteral(":/game/emblem.png"))->setGeometry(74, 2, 101, 45);

    m_buttonsPicture = picture(buttons, "barButtonsPicture", QStringLiteral(":/game/bar-right.png"));
    m_buttonsPicture->setGeometry(0, 0, 422, 45);
    const BarButton barButtons[] = {
        {"exitButton", {358, 2, 57, 24}, "exit", [this] { onExitClicked(); }},
        {"sizeButton", {329, 2, 29, 24}, "size", [this] { setWindowMode(Mode::Toggle); }},
        {"minimiseButton", {300, 2, 29, 24}, "minimise", [this] { showMinimized(); }},
        {"trayButton", {170, 18, 81, 24}, "tray", [this] { hideToTray(); }},
        {"reloadButton", {83, 15, 81, 24}, "reload", [this] { m_browser->refresh(); }},
        {"backButton", {0, 18, 81, 24}, "back", [this] { onBackClicked(); }},
    };
    for (const BarButton &barButton : barButtons)
        createButton(buttons, barButton);

    for (QWidget *dragsWindow : std::initializer_list<QWidget *>{m_barPicture, m_buttonsPicture, m_title})
        dragsWindow->installEventFilter(this);
}
