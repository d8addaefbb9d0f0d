// The launcher window's controls and its outline.
#include "launcher/launcherwindow.h"

#include "bridge/bridgelistener.h"
#include "bridge/bridgeports.h"
#include "controls/picturebutton.h"
#include "launcher/windowshape.h"
#include "shell/webbrowser.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// The window's own colour, and its transparent colour: where nothing is drawn over
// it the window is cut away (applyWindowShape).
const QColor KeyColour(255, 0, 255);

QLabel *picture(QWidget *window, const char *name, const QRect &place, const QString &file)
{
    auto *label = new QLabel(window);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setPixmap(QPixmap(file));
    // Drawn on the window's own surface: a press there drags the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QWidget *panel(QWidget *window, const char *name, const QRect &place)
{
    auto *widget = new QWidget(window);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    // A panel answers for its own area: a press on it never drags the window.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    return widget;
}

PictureButton *button(QWidget *panel, const char *name, const QSize &size, const QString &normal,
                       const QString &down)
{
    auto *graphicButton = new PictureButton(panel);
    graphicButton->setObjectName(QLatin1String(name));
    graphicButton->setGeometry(QRect(QPoint(0, 0), size));
    const QPixmap atRest(normal);
    const QPixmap pressed(down);
    graphicButton->setSkinNormal(&atRest);
    graphicButton->setSkinOver(&atRest);
    graphicButton->setSkinDown(&pressed);
    return graphicButton;
}

QString launcherPicture(const char *name)
{
    return QStringLiteral(":/launcher/%1.png").arg(QLatin1String(name));
}

}

// In creation order; a later panel lies above an earlier one, so the browser's
// panel covers the four link panels.
void LauncherWindow::createLayout()
{
    setWindowTitle(QStringLiteral("Lorvane"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(1127, 621);
    setAutoFillBackground(true);
    QPalette keyed = palette();
    keyed.setColor(QPalette::Window, KeyColour);
    setPalette(keyed);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    // The pointer's shape follows the frame's edges.
    setMouseTracking(true);
    move(screen()->geometry().center() - rect().center());

    Image1 = picture(this, "Image1", {0, 0, 1127, 621}, launcherPicture("background"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(1014, 602, 66, 13);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette grey = Label1->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    Label1->setPalette(grey);

    Image2 = picture(this, "Image2", {600, 573, 339, 37}, launcherPicture("advisory"));

    const QSize linkSize(128, 35);
    Panel1 = panel(this, "Panel1", {490, 204, 128, 35});
    GraphicButton0 = button(Panel1, "GraphicButton0", linkSize, launcherPicture("link-official"),
                            launcherPicture("link-official-down"));
    Panel2 = panel(this, "Panel2", {620, 204, 128, 35});
    GraphicButton2 = button(Panel2, "GraphicButton2", linkSize, launcherPicture("link-topup"),
                            launcherPicture("link-topup-down"));
    Panel3 = panel(this, "Panel3", {750, 204, 128, 35});
    GraphicButton3 = button(Panel3, "GraphicButton3", linkSize, launcherPicture("link-service"),
                            launcherPicture("link-service-down"));
    Panel4 = panel(this, "Panel4", {880, 204, 128, 36});
    GraphicButton4 = button(Panel4, "GraphicButton4", linkSize, launcherPicture("link-gamecentre"),
                            launcherPicture("link-gamecentre-down"));

    Panel5 = panel(this, "Panel5", {1064, 143, 31, 33});
    GraphicButton5 = button(Panel5, "GraphicButton5", {31, 33}, launcherPicture("close"), launcherPicture("close"));

    Panel6 = panel(this, "Panel6", {485, 195, 605, 365});
    Panel6->setAutoFillBackground(true);
    Panel6->setPalette(QPalette(Qt::black));
    WebBrowser1 = new WebBrowser(Panel6);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(0, 0, 605, 365);
    WebBrowser1->setFocusPolicy(Qt::ClickFocus);

    Panel7 = panel(this, "Panel7", {1020, 143, 31, 33});
    GraphicButton1 = button(Panel7, "GraphicButton1", {31, 33}, launcherPicture("minimise"),
                            launcherPicture("minimise"));
    Panel8 = panel(this, "Panel8", {1002, 570, 88, 21});
    GraphicButton6 = button(Panel8, "GraphicButton6", {88, 21}, launcherPicture("clearcache"),
                            launcherPicture("clearcache"));

    IdTCPServer0 = new BridgeListener(lorvane::BridgeRole::Launcher, lorvane::LauncherBridgePort, this);
    IdTCPServer0->setObjectName(QStringLiteral("IdTCPServer0"));

    // Runs from the window's creation.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->start(60000);

    connect(WebBrowser1, &WebBrowser::NavigateComplete2, this, &LauncherWindow::WebBrowser1NavigateComplete2);
    connect(GraphicButton0, &PictureButton::clicked, this, &LauncherWindow::GraphicButton0Click);
    connect(GraphicButton1, &PictureButton::clicked, this, &LauncherWindow::GraphicButton1Click);
    connect(GraphicButton2, &PictureButton::clicked, this, &LauncherWindow::GraphicButton2Click);
    connect(GraphicButton3, &PictureButton::clicked, this, &LauncherWindow::GraphicButton3Click);
    connect(GraphicButton4, &PictureButton::clicked, this, &LauncherWindow::GraphicButton4Click);
    connect(GraphicButton5, &PictureButton::clicked, this, &LauncherWindow::GraphicButton5Click);
    connect(GraphicButton6, &PictureButton::clicked, this, &LauncherWindow::GraphicButton6Click);
    connect(IdTCPServer0, &BridgeListener::navigateRequested, WebBrowser1, &WebBrowser::Navigate);
    connect(Timer1, &QTimer::timeout, this, &LauncherWindow::Timer1Timer);
}

// The window keeps every pixel that something is drawn on: the pictures, the
// label's text and the buttons, and the browser's panel, which paints itself
// black. The rest shows the key colour alone and is cut away, so it neither
// shows nor takes the pointer.
void LauncherWindow::applyWindowShape()
{
    QImage surface(size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    {
        QPainter painter(&surface);
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != Panel6)
                child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    setMask(lorvane::opaqueRegion(surface) + Panel6->geometry());
}
