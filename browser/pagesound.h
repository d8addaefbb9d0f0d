#pragma once
#include <QObject>

class QWebEnginePage;
class QWidget;

// A page's sound follows its window: muted while the window is hidden or
// minimised, so a hidden game gives nothing away, and while the player has
// muted it.
class PageSound : public QObject
{
    Q_OBJECT
public:
    PageSound(QWebEnginePage *page, QWidget *window, QObject *parent);

    void setPlayerMuted(bool muted);
    bool playerMuted() const { return m_playerMuted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QWebEnginePage *const m_page;
    QWidget *const m_window;
    bool m_playerMuted = false;
};
