#pragma once
#include <QWidget>

class QLabel;

// The client's own view over a window's page area when its page cannot be
// shown: a heading, the cause in a few words, and a retry button, in the
// window's colours. It is a widget of the client, never a page: nothing in it
// is navigated to.
class PageErrorView : public QWidget
{
    Q_OBJECT
public:
    PageErrorView(const QColor &background, QWidget *parent);

    void setCause(const QString &cause);

signals:
    void retryClicked();

private:
    QLabel *m_cause;
};
