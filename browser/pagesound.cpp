/*
 * Mutes the page whenever the player has muted it or its window is hidden or minimised. update
 * works this out from both again at construction, on setPlayerMuted, and on the window's show,
 * hide and state-change events.
 */
#include "browser/pagesound.h"

#include <QEvent>
#include <QWebEnginePage>
#include <QWidget>

PageSound::PageSound(QWebEnginePage *page, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_window(window)
{
    m_window->installEventFilter(this);
    update();
}

void PageSound::setPlayerMuted(bool muted)
{
    m_playerMuted = muted;
    update();
}

bool PageSound::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PageSound::update()
{
    m_page->setAudioMuted(m_playerMuted || !m_window->isVisible() || m_window->isMinimized());
}
