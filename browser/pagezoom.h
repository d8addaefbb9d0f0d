#pragma once
#include <QObject>
#include <QString>

class QWebEngineView;

// A view's zoom in the browser's steps: Ctrl+plus, Ctrl+minus and Ctrl+wheel
// step it, Ctrl+0 resets it; the engine's own finer wheel zoom never runs. The
// factor holds across the view's loads and, once remembered under a name,
// across runs.
class PageZoom : public QObject
{
    Q_OBJECT
public:
    explicit PageZoom(QWebEngineView *view);

    // Takes the factor last kept under name and keeps every change there.
    void rememberAs(const QString &name);
    qreal factor() const { return m_factor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool wheel(const QEvent *event);
    bool keyPress(const QEvent *event);
    void apply(qreal factor);

    QWebEngineView *const m_view;
    QString m_settingsKey;
    qreal m_factor;
    int m_wheelTurn = 0;
};
