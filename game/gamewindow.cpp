#include "game/gamewindow.h"

#include "bridge/bridgelistener.h"
#include "bridge/bridgeports.h"
#include "controls/picturebutton.h"
#include "game/gameinputfilter.h"
#include "game/windowgeometry.h"
#include "launcher/launcherwindow.h"
#include "shell/webbrowser.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

GameWindow *Form2 = nullptr;

namespace {

const QString Blank = QStringLiteral("about:blank");
// The strip of the window itself that the panels leave uncovered: the frame.
constexpr int Padding = 2;

QWidget *panel(QWidget *parent, const char *name, const QColor &colour)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setAutoFillBackground(true);
    widget->setPalette(QPalette(colour));
    return widget;
}

QLabel *picture(QWidget *parent, const char *name, const QString &path)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap(path));
    return label;
}

}

GameWindow::GameWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_drag(this)
{
    createLayout();
    createTray();
    IdTCPServer1 = new BridgeListener(lorvane::BridgeRole::Game, lorvane::GameBridgePort, this);
    connect(IdTCPServer1, &BridgeListener::tipRequested, this, &GameWindow::IdTCPServer1Tip);
    AEMessage = new GameInputFilter(this, WebBrowser1, this);
    connect(AEMessage, &GameInputFilter::keyAction, this, &GameWindow::runKeyAction);

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    WorkAreaWidth = area.width();
    WorkAreaHeight = area.height();
    WorkAreaOrigin = area.topLeft();
    resize(lorvane::normalSize(area.size()));
    // Centred on the screen until the first game applies a mode.
    move(screen->geometry().center() - rect().center());
}

void GameWindow::createLayout()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Lorvane"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    setContentsMargins(Padding, Padding, Padding, Padding);
    // The pointer's shape over the frame strip follows it.
    setMouseTracking(true);

    Panel1 = panel(this, "Panel1", Qt::black);
    Panel1->setFixedHeight(45);
    Panel2 = panel(this, "Panel2", QColor(0x80, 0x00, 0x80));
    // The frame's sizing cursors stop at the panels.
    Panel1->setCursor(Qt::ArrowCursor);
    Panel2->setCursor(Qt::ArrowCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);

    Image1 = picture(Panel1, "Image1", QStringLiteral(":/game/bar.png"));
    Image1->setScaledContents(true);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Panel3 = panel(Panel1, "Panel3", Qt::black);
    Panel3->setFixedWidth(422);
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(Image1, 1);
    bar->addWidget(Panel3);

    Label1 = new QLabel(QString(7, QLatin1Char(' ')), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft YaHei UI Light"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(17);
    font.setBold(true);
    Label1->setFont(font);
    QPalette shadow = Label1->palette();
    shadow.setColor(QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
    Label1->setPalette(shadow);
    Label1->move(383, 9);
    Label1->adjustSize();
    // Drawn on the bar itself: a long title passes under the buttons' panel.
    Label1->stackUnder(Panel3);
    // The two pictures at the bar's left end lie above it and take no part in dragging.
    picture(Panel1, "Image4", QStringLiteral(":/game/logo.png"))->setGeometry(0, 0, 110, 45);
    picture(Panel1, "Image3", QStringLiteral(":/game/emblem.png"))->setGeometry(74, 2, 101, 45);

    Image2 = picture(Panel3, "Image2", QStringLiteral(":/game/bar-right.png"));
    Image2->setGeometry(0, 0, 422, 45);
    createButton("GraphicButton1", QStringLiteral("exit"), {358, 2, 57, 24}, &GameWindow::GraphicButton1Click);
    createButton("GraphicButton2", QStringLiteral("size"), {329, 2, 29, 24}, &GameWindow::GraphicButton2Click);
    createButton("GraphicButton3", QStringLiteral("minimise"), {300, 2, 29, 24}, &GameWindow::GraphicButton3Click);
    createButton("GraphicButton4", QStringLiteral("tray"), {170, 18, 81, 24}, &GameWindow::GraphicButton4Click);
    createButton("GraphicButton5", QStringLiteral("reload"), {83, 15, 81, 24}, &GameWindow::GraphicButton5Click);
    createButton("GraphicButton6", QStringLiteral("back"), {0, 18, 81, 24}, &GameWindow::GraphicButton6Click);

    for (QWidget *dragsWindow : std::initializer_list<QWidget *>{Image1, Image2, Label1})
        dragsWindow->installEventFilter(this);

    WebBrowser1 = new WebBrowser(Panel2);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    connect(WebBrowser1, &WebBrowser::DocumentComplete, this, &GameWindow::WebBrowser1DocumentComplete);
}

void GameWindow::createButton(const char *name, const QString &skin, QRect place, void (GameWindow::*click)())
{
    auto *button = new PictureButton(Panel3);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    const QString path = QStringLiteral(":/game/") + skin;
    const QPixmap normal(path + QStringLiteral(".png"));
    const QPixmap over(path + QStringLiteral("-over.png"));
    const QPixmap down(path + QStringLiteral("-down.png"));
    button->setSkinNormal(&normal);
    button->setSkinOver(&over);
    button->setSkinDown(&down);
    connect(button, &PictureButton::clicked, this, click);
}

void GameWindow::OpenGame(int channel, const QString &url)
{
    Q_UNUSED(channel);
    if (Form1)
        Form1->removeInputFilter();
    qApp->installEventFilter(AEMessage);
    WebBrowser1->Navigate(url);
    GameOpen = true;
    SetWindowMode(url.contains(QLatin1String("windowsize=max")) ? 1 : 0);
    TrayIcon1->setVisible(true);
    StartBridge();
}

void GameWindow::SetWindowMode(int mode)
{
    if (mode == 2)
        mode = Maximized ? 0 : 1;
    if (mode == 0 || mode == 1) {
        // The platform's own maximised state would keep the window system from
        // applying the sizes.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        Maximized = mode == 1;
        if (Maximized) {
            setGeometry(lorvane::maximisedGeometry(workArea()));
        } else {
            resize(lorvane::normalSize(workArea().size()));
            move(lorvane::normalPosition(workArea(), size()));
        }
    }
    FormResize();
}

void GameWindow::FormResize()
{
    // The page's own right and bottom edges are clipped by the panel.
    WebBrowser1->resize(Panel2->width() + 6, Panel2->height() + 6);
}

void GameWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void GameWindow::WebBrowser1DocumentComplete()
{
    if (!GameOpen)
        return;
    WebBrowser1->setVisible(true);
    WebBrowser1->setFocus();
    WebBrowser1->clearBodyBorderWidth();
    // Guarded by the label itself: a read still pending when the window goes is
    // answered while the window's children are being deleted.
    WebBrowser1->readDocumentTitle(Label1, [label = Label1](const QString &title) {
        label->setText(title);
        label->adjustSize();
    });
}

void GameWindow::GraphicButton2Click()
{
    SetWindowMode(2);
}

void GameWindow::GraphicButton3Click()
{
    showMinimized();
}

void GameWindow::GraphicButton4Click()
{
    HideToTray();
}

void GameWindow::GraphicButton5Click()
{
    WebBrowser1->Refresh();
}

void GameWindow::RefreshGame()
{
    if (!lorvane::isBlankLocation(WebBrowser1->LocationURL()))
        WebBrowser1->Refresh();
}

void GameWindow::runKeyAction(lorvane::GameKeyAction action)
{
    switch (action) {
    case lorvane::GameKeyAction::RefreshGame: RefreshGame(); break;
    case lorvane::GameKeyAction::HideToTray: HideToTray(); break;
    case lorvane::GameKeyAction::ShowFromTray: ShowFromTray(); break;
    case lorvane::GameKeyAction::None: break;
    }
}

void GameWindow::StartBridge()
{
    IdTCPServer1->start();
}

void GameWindow::StopBridge()
{
    IdTCPServer1->stop();
}

void GameWindow::GraphicButton6Click()
{
    WebBrowser1->Navigate(Blank);
    hide();
    TrayIcon1->setVisible(false);
    Form1->show();
    Form1->LoadPortal();
}

void GameWindow::GraphicButton1Click()
{
    const auto answer = QMessageBox::question(this, QStringLiteral(u"呜呜呜。。。"),
                                              QStringLiteral(u"亲，确定要退出游戏吗？"),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    WebBrowser1->Stop();
    close();
    try {
        leaveGame();
    } catch (...) {
        leaveGame();
    }
    // The event loop ends in order, so the engine and the windows shut down cleanly.
    QCoreApplication::exit(0);
}

void GameWindow::leaveGame()
{
    WebBrowser1->Navigate(Blank);
    TrayIcon1->setVisible(false);
    StopBridge();
}
