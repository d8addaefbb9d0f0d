#pragma once
#include "base/cachebuster.h"
#include "controls/windowdrag.h"
#include "launcher/launcherframe.h"

#include <QWidget>

// The launcher window: a fixed-size borderless window drawn from pictures, on
// screen before the web engine is loaded. Its page (LauncherPage) comes later
// and fills the page area. Its controls carry their roles as object names.
class LauncherWindow : public QWidget
{
    Q_OBJECT
public:
    explicit LauncherWindow(QWidget *parent = nullptr);

    // What the page is given of the window.
    LauncherFrame frame();

    // Where the page's view will draw with OpenGL: the window is made with a GL
    // surface from the start, so it is not made anew (and the picture does not
    // vanish) when the view arrives. Before the first showing.
    void prepareForOpenGL();

signals:
    // The player closed the launcher: the client ends.
    void quitRequested();
    // The player confirmed that the web cache is to be cleared.
    void cacheClearRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void createLayout();
    void createSiteLinks();
    void applyWindowShape();

    void openSiteLink(int type);
    void onClearCacheClicked();

    QWidget *m_pageArea = nullptr;
    lorvane::CacheBuster m_cacheBuster;
    WindowDrag m_drag;
};
