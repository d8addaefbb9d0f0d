#pragma once
#include <QList>

// The web engine's page processes, the ones that lay out and paint pages, read from /proc.
namespace pageprocesses {

// The page processes a program has started, oldest first.
QList<qint64> of(qint64 pid);

}
