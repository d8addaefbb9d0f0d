/*
 * Clears only the minimised bit, so a maximised window stays maximised.
 */
#include "controls/bringforward.h"

#include <QWidget>

void bringForward(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
