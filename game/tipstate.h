#pragma once
#include "bridge/tipchange.h"

#include <QString>

namespace lorvane {

// The balloon title, text and icon choice of the game window's tray icon. They
// stay until the next change, so the icon choice of the last tip also applies
// to balloons that set only title and text.
class TipState
{
public:
    // What the notification area accepts.
    static constexpr qsizetype TrayTitleLimit = 63;
    static constexpr qsizetype TrayTextLimit = 255;

    void apply(const TipChange &change);

    QString title() const { return m_title; }
    QString text() const { return m_text; }
    BalloonIcon icon() const { return m_icon; }

    QString trayTitle() const;
    QString trayText() const;

private:
    QString m_title;
    QString m_text;
    BalloonIcon m_icon = BalloonIcon::None;
};

}
