/*
 * Builds the error view once: a bold heading, a cause label that setCause fills later, and a retry
 * button whose clicks go out as retryClicked. Stretches above and below keep the group centred
 * vertically in the area.
 */
#include "browser/pageerrorview.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PageErrorView::PageErrorView(const QColor &background, QWidget *parent)
    : QWidget(parent)
    , m_cause(new QLabel(this))
{
    setObjectName(QStringLiteral("pageError"));
    // Without auto-fill the palette's window colour would not be painted, and the page behind
    // would show through.
    setAutoFillBackground(true);
    // The whole palette is built from the one colour, and then only the text is set to light grey.
    QPalette colours(background);
    colours.setColor(QPalette::WindowText, QColor(0xd0, 0xd0, 0xd0));
    setPalette(colours);

    auto *heading = new QLabel(QStringLiteral(u"页面暂时无法打开"), this);
    QFont large = heading->font();
    large.setPixelSize(18);
    large.setBold(true);
    heading->setFont(large);
    heading->setAlignment(Qt::AlignCenter);
    m_cause->setObjectName(QStringLiteral("cause"));
    m_cause->setAlignment(Qt::AlignCenter);
    auto *retry = new QPushButton(QStringLiteral(u"重试"), this);
    retry->setObjectName(QStringLiteral("retry"));
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, &PageErrorView::retryClicked);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(heading);
    layout->addWidget(m_cause);
    layout->addSpacing(12);
    layout->addWidget(retry, 0, Qt::AlignCenter);
    layout->addStretch();
}

void PageErrorView::setCause(const QString &cause)
{
    m_cause->setText(cause);
}
