#include "game/keyfilter.h"

namespace lorvane {

namespace {

bool opensNewWindow(const GameKeyEvent &event)
{
    // Shift and Alt do not matter: any Ctrl+N would open a second browser window.
    return event.key == Qt::Key_N && event.modifiers.testFlag(Qt::ControlModifier);
}

bool movesThroughHistory(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Left || key == Qt::Key_Right;
}

// A key the client takes for itself reaches neither the page nor the engine's shortcuts.
GameKeyDecision withheld(GameKeyAction action)
{
    GameKeyDecision decision;
    decision.handled = true;
    decision.withheldFromPage = true;
    decision.action = action;
    return decision;
}

}

GameKeyDecision decideGameKey(const GameKeyEvent &event)
{
    GameKeyDecision decision;
    if (!event.keyDown)
        return decision;

    if (opensNewWindow(event))
        return withheld(GameKeyAction::None);

    // The view processes the keys aimed at it; the engine's shortcuts follow only
    // when it is idle.
    decision.handled = event.aimedAtBrowser;
    decision.acceleratorsMayAct = decision.handled && !event.browserBusy && !movesThroughHistory(event.key);

    switch (event.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        decision.handled = false;
        break;
    case Qt::Key_F5:
        return withheld(GameKeyAction::RefreshGame);
    case Qt::Key_F9:
        return withheld(event.windowVisible ? GameKeyAction::HideToTray : GameKeyAction::ShowFromTray);
    default:
        break;
    }
    return decision;
}

bool isBlankLocation(const QString &location)
{
    return location.contains(QLatin1String("about:blank"), Qt::CaseSensitive);
}

}
