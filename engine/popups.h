#pragma once
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class PopupWindow;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWidget;

// The windows the client's pages open: each new-window request of a page it
// serves (window.open, a link for a new window, a middle or Ctrl/Shift click)
// gets a popup window of the client, at most MaxPopups at once. A further
// request is refused with a debug line: the page's new window is closed at once.
// A hand-off address reached in a popup is announced and the popup closes.
class Popups : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxPopups = 8;

    explicit Popups(QWebEngineProfile *profile, QObject *parent = nullptr);
    ~Popups() override;

    // New windows of this page open here.
    void serve(QWebEnginePage *page);
    void closeAll();
    int count() const { return int(m_windows.size()); }

signals:
    void gameRequested(const QString &gameUrl);

private:
    void open(QWebEngineNewWindowRequest &request, QWebEnginePage *opener);
    void onNavigationCommitted(PopupWindow *popup, const QString &url);
    void forget(PopupWindow *popup);

    QWebEngineProfile *const m_profile;
    std::vector<std::unique_ptr<PopupWindow>> m_windows;
    // Closed, and deleted once the event that closed them is over.
    std::vector<QPointer<PopupWindow>> m_closed;
};
