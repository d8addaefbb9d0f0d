#include "launcher/launcherwindow.h"

#include "buildconfig.h"
#include "launcher/launcherhittest.h"
#include "launcher/siteurls.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QUrl>

using namespace lorvane;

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
