#pragma once

namespace lorvane {

// Which window a bridge listener belongs to: each has one command of its own
// ("jumpto" for the launcher, "showTip" for the game window).
enum class BridgeRole { Launcher, Game };

}
