#pragma once
#include <QObject>

class QWidget;

// The launcher's application-wide input filter: installed on the application, it
// sees every event of every window before delivery and drops what
// lorvane::launcherDropsInput says to drop. "Inside the browser" means the
// launcher's browser or any widget within it, such as the engine's render widget.
class LauncherInputFilter : public QObject
{
    Q_OBJECT
public:
    LauncherInputFilter(QWidget *browser, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool insideBrowser(QObject *target) const;

    QWidget *const m_browser;
};
