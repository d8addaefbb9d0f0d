#pragma once
#include "bench/startup/clock.h"

#include <QImage>
#include <QList>
#include <QRect>

struct _XDisplay;

// The X display as a player sees it: which windows a process has on screen,
// what the screen shows, and clicks from the pointer. Top-level windows are
// looked for among the root window's children, as on a display without a
// window manager.
class XScreen
{
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen &) = delete;
    XScreen &operator=(const XScreen &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    QSize size() const;
    // The process's mapped top-level windows, in screen coordinates.
    QList<QRect> windowsOf(qint64 pid);
    // What the screen shows in an area (clipped to the screen); null if it cannot be read.
    QImage grab(const QRect &area);
    // A left click at a point on the screen: move, press, release. Gives the
    // instant the release was sent, when a page acts on a click.
    Clock::time_point click(QPoint at);

private:
    qint64 windowPid(unsigned long window);

    _XDisplay *m_display = nullptr;
    unsigned long m_pidAtom = 0;
};
