#pragma once
#include <QMetaType>
#include <QString>

#include <optional>

namespace lorvane {

// The icon choice of the game window's tray balloon; the numbers are the ones a
// "showTip" request sends and match QSystemTrayIcon::MessageIcon.
enum class BalloonIcon { None = 0, Info = 1, Warning = 2, Error = 3 };

// What one "showTip" pass changes on the tray icon's tip, in the order it sets
// them. A pass that fails part-way keeps what it set before the failure and has
// show == false.
struct TipChange
{
    std::optional<QString> title;
    std::optional<QString> text;
    std::optional<BalloonIcon> icon;
    bool show = false;

    friend bool operator==(const TipChange &, const TipChange &) = default;
};

}

Q_DECLARE_METATYPE(lorvane::TipChange)
