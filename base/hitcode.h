#pragma once
#include <QRect>
#include <QtCore/qnamespace.h>

// What a point of a borderless window's own surface stands for: the frame's
// answers to the window system, and what a press or the pointer there does.
namespace lorvane {

// The values are the window system codes of the classic desktop, so traces read alike.
enum class HitCode {
    Default = 0, // no frame gesture: the window's ordinary handling applies
    Caption = 2,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17,
};

// A window's edges for hit tests. QRect::right() is one short of left + width;
// these bounds use the full width and height.
struct WindowBounds {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr WindowBounds windowBounds(QRect window)
{
    return {window.x(), window.y(), window.x() + window.width(), window.y() + window.height()};
}

// A press on a hit code either moves the window (QWindow::startSystemMove) or
// resizes it from the given edges (QWindow::startSystemResize), or neither.
struct FrameGesture {
    bool move = false;
    Qt::Edges resize;
};

constexpr FrameGesture frameGesture(HitCode code)
{
    switch (code) {
    case HitCode::Caption: return {true, {}};
    case HitCode::Left: return {false, Qt::LeftEdge};
    case HitCode::Right: return {false, Qt::RightEdge};
    case HitCode::Top: return {false, Qt::TopEdge};
    case HitCode::TopLeft: return {false, Qt::TopEdge | Qt::LeftEdge};
    case HitCode::TopRight: return {false, Qt::TopEdge | Qt::RightEdge};
    case HitCode::Bottom: return {false, Qt::BottomEdge};
    case HitCode::BottomLeft: return {false, Qt::BottomEdge | Qt::LeftEdge};
    case HitCode::BottomRight: return {false, Qt::BottomEdge | Qt::RightEdge};
    case HitCode::Default: break;
    }
    return {};
}

// The pointer's shape over a hit code: the sizing arrows on the frame, the arrow elsewhere.
constexpr Qt::CursorShape hitCursor(HitCode code)
{
    switch (code) {
    case HitCode::Left:
    case HitCode::Right: return Qt::SizeHorCursor;
    case HitCode::Top:
    case HitCode::Bottom: return Qt::SizeVerCursor;
    case HitCode::TopLeft:
    case HitCode::BottomRight: return Qt::SizeFDiagCursor;
    case HitCode::TopRight:
    case HitCode::BottomLeft: return Qt::SizeBDiagCursor;
    case HitCode::Caption:
    case HitCode::Default: break;
    }
    return Qt::ArrowCursor;
}

}
