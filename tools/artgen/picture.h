#pragma once
#include <QImage>
#include <QList>
#include <QString>

namespace lorvane::art {

// One output file: its path under the pictures folder and whether it keeps
// an alpha channel (RGBA) or is written as plain RGB.
struct Picture
{
    QString path;
    QImage image;
    bool alpha = true;
};

using Pictures = QList<Picture>;

}
