#include "launcher/launcherwindow.h"

#include "buildconfig.h"
#include "controls/picturebutton.h"
#include "controls/picturefile.h"
#include "launcher/launcherhittest.h"
#include "launcher/siteurls.h"
#include "launcher/windowshape.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPainter>
#include <QScreen>
#include <QUrl>

using namespace lorvane;

namespace {

// The picture at path as made for the screen the window shows on.
QPixmap screenPicture(const QWidget *window, const QString &path)
{
    return lorvane::loadPicture(path, window->screen()->devicePixelRatio());
}

QLabel *picture(QWidget *window, const char *name, const QRect &place, const QString &file)
{
    auto *label = new QLabel(window);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setPixmap(screenPicture(window, file));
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

// A button at the top left of a panel of its own, which takes the button's name
// with "Panel" appended.
PictureButton *button(QWidget *window, const char *name, const QRect &place, const QSize &size,
                      const QString &normal, const QString &down)
{
    QWidget *holder = panel(window, (QByteArray(name) + "Panel").constData(), place);
    auto *pictureButton = new PictureButton(holder);
    pictureButton->setObjectName(QLatin1String(name));
    pictureButton->setGeometry(QRect(QPoint(0, 0), size));
    const QPixmap atRest = screenPicture(window, normal);
    const QPixmap pressed = screenPicture(window, down);
    pictureButton->setSkinNormal(atRest);
    pictureButton->setSkinOver(atRest);
    pictureButton->setSkinDown(pressed);
    return pictureButton;
}

QString launcherPicture(const char *name)
{
    return QStringLiteral(":/launcher/%1.png").arg(QLatin1String(name));
}

// One of the four site links above the page area: where it lies, its picture and
// the link type it opens.
struct SiteLink
{
    const char *name;
    QRect place;
    const char *picture;
    const char *pressedPicture;
    int type;
};

const SiteLink SiteLinks[] = {
    {"officialSiteLink", {490, 204, 128, 35}, "link-official", "link-official-down", 1},
    {"topUpLink", {620, 204, 128, 35}, "link-topup", "link-topup-down", 2},
    {"serviceLink", {750, 204, 128, 35}, "link-service", "link-service-down", 3},
    {"gameCentreLink", {880, 204, 128, 36}, "link-gamecentre", "link-gamecentre-down", 4},
};

}

// In creation order; a later panel lies above an earlier one, so the page area
// covers the four site links.
void LauncherWindow::createLayout()
{
    setWindowTitle(QStringLiteral("Lorvane"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(1127, 621);
    // The window's own colour shows only where nothing is drawn over it: what
    // the outline cuts away (applyWindowShape), and inside it the odd device
    // pixel that the page's view leaves undrawn along its edge at a fractional
    // scale. Black, as the browser's panel. Wayland takes an outline for the
    // pointer alone and shows the whole window: there the window is
    // see-through instead.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setAutoFillBackground(true);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
    }
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    // The pointer's shape follows the frame's edges.
    setMouseTracking(true);
    // Under Wayland the compositor places windows and this changes nothing.
    move(screen()->geometry().center() - rect().center());

    picture(this, "background", {0, 0, 1127, 621}, launcherPicture("background"));

    auto *version = new QLabel(QString::fromLatin1(lorvane::build::Version), this);
    version->setObjectName(QStringLiteral("version"));
    // As wide as its caption, so no font cuts the version short.
    version->setGeometry(1014, 602, version->sizeHint().width(), 13);
    version->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette grey = version->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    version->setPalette(grey);

    picture(this, "advisory", {600, 573, 339, 37}, launcherPicture("advisory"));

    createSiteLinks();

    auto *close = button(this, "closeButton", {1064, 143, 31, 33}, {31, 33}, launcherPicture("close"), launcherPicture("close"));
    connect(close, &PictureButton::clicked, this, &QWidget::close);

    m_pageArea = panel(this, "pageArea", {485, 195, 605, 365});
    m_pageArea->setAutoFillBackground(true);
    m_pageArea->setPalette(QPalette(Qt::black));

    auto *minimise = button(this, "minimiseButton", {1020, 143, 31, 33}, {31, 33}, launcherPicture("minimise"),
                            launcherPicture("minimise"));
    connect(minimise, &PictureButton::clicked, this, &QWidget::showMinimized);
    auto *clearCache = button(this, "clearCacheButton", {1002, 570, 88, 21}, {88, 21}, launcherPicture("clearcache"),
                              launcherPicture("clearcache"));
    connect(clearCache, &PictureButton::clicked, this, &LauncherWindow::onClearCacheClicked);
}

void LauncherWindow::createSiteLinks()
{
    for (const SiteLink &link : SiteLinks) {
        auto *linkButton = button(this, link.name, link.place, {128, 35}, launcherPicture(link.picture),
                                  launcherPicture(link.pressedPicture));
        connect(linkButton, &PictureButton::clicked, this, [this, type = link.type] { openSiteLink(type); });
    }
}

// The window keeps what is drawn on it: the pictures, the label's text and the
// buttons, and the browser's panel, which paints itself black. The rest is cut
// away, so it neither shows nor takes the pointer. The drawing is made at the
// screen's density, as the screen gets it, and an edge pixel partly drawn is
// cut as well.
void LauncherWindow::applyWindowShape()
{
    const qreal ratio = devicePixelRatioF();
    QImage surface(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::transparent);
    // Straight onto the surface, as onto the screen: through a painter each
    // child would come by way of a picture of its own, placed at a rounded pixel.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != m_pageArea)
            child->render(&surface, child->pos(), QRegion(), QWidget::DrawChildren);
    }
    // The browser's panel as it paints itself, whatever the page has drawn yet.
    QPainter(&surface).fillRect(m_pageArea->geometry(), Qt::black);
    setMask(lorvane::coveredRegion(surface));
}

LauncherWindow::LauncherWindow(QWidget *parent)
    : QWidget(parent)
    , m_drag(this)
{
    createLayout();
}

LauncherFrame LauncherWindow::frame()
{
    return {this, m_pageArea, &m_cacheBuster};
}

void LauncherWindow::prepareForOpenGL()
{
    // A widget that draws through GL, of no size, in the page area.
    auto *surface = new QOpenGLWidget(m_pageArea);
    surface->setGeometry(0, 0, 0, 0);
    surface->hide();
}

void LauncherWindow::showEvent(QShowEvent *event)
{
    // What is drawn on the window's surface never changes after its first showing.
    if (mask().isEmpty())
        applyWindowShape();
    QWidget::showEvent(event);
}

// The launcher is the main window: closing it ends the run.
void LauncherWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit quitRequested();
}

void LauncherWindow::mousePressEvent(QMouseEvent *event)
{
    const HitCode code = launcherHitTest(event->globalPosition().toPoint(), geometry());
    // The edges only show the sizing pointer: the size is fixed.
    if (event->button() == Qt::LeftButton && frameGesture(code).move)
        m_drag.begin({true, {}}, event->globalPosition().toPoint());
}

void LauncherWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag.follow(event->globalPosition().toPoint()))
        return;
    setCursor(hitCursor(launcherHitTest(event->globalPosition().toPoint(), geometry())));
}

void LauncherWindow::mouseReleaseEvent(QMouseEvent *)
{
    m_drag.end();
}

void LauncherWindow::openSiteLink(int type)
{
    const int number = m_cacheBuster.next();
    QDesktopServices::openUrl(QUrl(siteLinkUrl(QString::fromLatin1(build::ResourceHost), build::Channel, type, number)));
}

void LauncherWindow::onClearCacheClicked()
{
    const auto answer = QMessageBox::question(this, QStringLiteral("确认"), QStringLiteral("确定要清除浏览器缓存？"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    setCursor(Qt::WaitCursor);
    emit cacheClearRequested();
    unsetCursor();
}
