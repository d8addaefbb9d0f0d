/*
 * Keeps the tray balloon's last title, text and icon, merging partial changes, and cuts title and
 * text to the notification area's limits.
 */
#include "game/tipstate.h"

namespace lorvane {

namespace {

// Cuts before a surrogate pair rather than through it.
QString truncated(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // With limit 63 and a high surrogate at index 62, only 62 units are kept, so the whole pair is
    // dropped.
    const qsizetype end = text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    return text.first(end);
}

}

void TipState::apply(const TipChange &change)
{
    if (change.title)
        m_title = *change.title;
    if (change.text)
        m_text = *change.text;
    if (change.icon)
        m_icon = *change.icon;
}

QString TipState::trayTitle() const
{
    return truncated(m_title, TrayTitleLimit);
}

QString TipState::trayText() const
{
    return truncated(m_text, TrayTextLimit);
}

}
