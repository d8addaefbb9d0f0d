#include "launcher/windowshape.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lorvane {

namespace {

// The device pixels, first up to end, that one logical pixel may cover.
struct DeviceSpan
{
    int first;
    int end;
};

// For each of count logical pixels along one axis, limit device pixels long.
std::vector<DeviceSpan> deviceSpans(int count, qreal ratio, int limit)
{
    // At a whole ratio logical edges fall on device edges. Otherwise a mask's
    // rectangles have their position and their size rounded apart, so a far
    // edge can land one device pixel past the logical one.
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    std::vector<DeviceSpan> spans(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const int first = int(std::floor(i * ratio));
        const int end = int(std::ceil((i + 1) * ratio)) + slack;
        spans[size_t(i)] = {std::min(first, limit), std::min(end, limit)};
    }
    return spans;
}

}

QRegion coveredRegion(const QImage &surface)
{
    const QImage argb = surface.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize logical = surface.deviceIndependentSize().toSize();
    const std::vector<DeviceSpan> columns = deviceSpans(logical.width(), surface.devicePixelRatio(), argb.width());
    const std::vector<DeviceSpan> rows = deviceSpans(logical.height(), surface.devicePixelRatio(), argb.height());

    // Device row by device row: is every device pixel of a logical column fully opaque?
    const size_t width = size_t(logical.width());
    std::vector<char> columnCovered(size_t(argb.height()) * width);
    // How many pixels of the row left of x are not fully opaque.
    std::vector<int> gaps(size_t(argb.width()) + 1);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            gaps[size_t(x) + 1] = gaps[size_t(x)] + (qAlpha(row[x]) == 255 ? 0 : 1);
        char *covered = columnCovered.data() + size_t(y) * width;
        for (size_t x = 0; x < width; ++x)
            covered[x] = gaps[size_t(columns[x].end)] == gaps[size_t(columns[x].first)];
    }

    const auto kept = [&](int x, int y) {
        for (int deviceRow = rows[size_t(y)].first; deviceRow < rows[size_t(y)].end; ++deviceRow) {
            if (!columnCovered[size_t(deviceRow) * width + size_t(x)])
                return false;
        }
        return true;
    };
    // One rectangle per run of kept pixels in a logical row; QRegion merges them.
    QList<QRect> runs;
    for (int y = 0; y < logical.height(); ++y) {
        int x = 0;
        while (x < logical.width()) {
            while (x < logical.width() && !kept(x, y))
                ++x;
            const int start = x;
            while (x < logical.width() && kept(x, y))
                ++x;
            if (x > start)
                runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

}
