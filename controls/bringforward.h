#pragma once

class QWidget;

// Shows a top-level window, out of its minimised state, raised and active.
void bringForward(QWidget *window);
