/*
 * Wraps one Xlib display connection to find a process's windows, read screen pixels and fake
 * pointer clicks through XTest. The constructor opens the default display and installs a
 * process-wide error handler that swallows errors. This lets requests about vanished windows fail
 * quietly instead of ending the program. windowsOf scans the root window's direct children and
 * matches each by its _NET_WM_PID property; grab reads the root window, clipped to size(); click
 * returns its release instant on the shared Clock.
 */
#include "bench/startup/xscreen.h"

#include "bench/startup/clock.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>

namespace {

// Windows come and go while they are looked at; a request about one that has
// gone is simply answered with nothing.
int ignoreError(Display *, XErrorEvent *)
{
    // Xlib ignores the value; what matters is that the default handler, which exits the program,
    // is not reached.
    return 0;
}

}

XScreen::XScreen()
    : m_display(XOpenDisplay(nullptr))
{
    // Without a display no atom is interned and no handler installed; the other members use
    // m_display unchecked, so callers check isOpen() first.
    if (!m_display)
        return;
    XSetErrorHandler(ignoreError);
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
}

XScreen::~XScreen()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QSize XScreen::size() const
{
    const int screen = DefaultScreen(m_display);
    return {DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
}

qint64 XScreen::windowPid(unsigned long window)
{
    // Read each time: a window's number is given again to the next program's windows.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    qint64 pid = 0;
    // Asks for a single 32-bit item; a window without the property, or with another type or
    // format, yields 0.
    if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success
        && data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = qint64(*reinterpret_cast<unsigned long *>(data));
        XFree(data);
    }
    return pid;
}

QList<QRect> XScreen::windowsOf(qint64 pid)
{
    QList<QRect> windows;
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        if (windowPid(children[i]) != pid)
            continue;
        XWindowAttributes attributes;
        // Windows that are not viewable are left out; x and y are relative to the root, and adding
        // the border width moves the rectangle onto the window's inside.
        if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable)
            windows.append(QRect(attributes.x + attributes.border_width, attributes.y + attributes.border_width,
                                 attributes.width, attributes.height));
    }
    if (children)
        XFree(children);
    return windows;
}

QImage XScreen::grab(const QRect &area)
{
    // XGetImage fails on an area outside the root; for example (-10,0) 100 wide becomes (0,0) 90
    // wide.
    const QRect clipped = area & QRect(QPoint(0, 0), size());
    if (clipped.isEmpty())
        return {};
    XImage *shot = XGetImage(m_display, DefaultRootWindow(m_display), clipped.x(), clipped.y(),
                             unsigned(clipped.width()), unsigned(clipped.height()), AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage image;
    // Only 32-bit little-endian pixels are copied, row by row because bytes_per_line may exceed
    // width*4; any other layout gives a null image.
    if (shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst) {
        image = QImage(clipped.size(), QImage::Format_RGB32);
        for (int y = 0; y < clipped.height(); ++y)
            std::memcpy(image.scanLine(y), shot->data + qsizetype(y) * shot->bytes_per_line,
                        size_t(clipped.width()) * 4);
    }
    XDestroyImage(shot);
    return image;
}

Clock::time_point XScreen::click(QPoint at)
{
    using namespace std::chrono_literals;
    // Screen -1 means the current screen; each XSync makes sure the event reached the server
    // before the following pause starts.
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    XSync(m_display, False);
    // Time for the window to see the pointer arrive before the press, as a hand would give it.
    pause(50ms);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    pause(30ms);
    const Clock::time_point released = Clock::now();
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    return released;
}
