/*
 * Steps a view's zoom through fixed steps. An event filter on the view and its widget children
 * takes Ctrl+wheel and Ctrl+key presses before the engine does. apply sets the factor on the view
 * and, once rememberAs has given a key, stores it in QSettings. After each finished load the kept
 * factor is set again if the view's factor differs.
 */
#include "browser/pagezoom.h"

#include "base/zoomsteps.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QWebEngineView>
#include <QWheelEvent>

namespace {

// One notch of a mouse wheel; touchpads send parts of it.
constexpr int WheelNotch = 120;

}

PageZoom::PageZoom(QWebEngineView *view)
    : QObject(view)
    , m_view(view)
    , m_factor(lorvane::DefaultZoom)
{
    // Input reaches the engine's render widget inside the view, created with the
    // first page; it is watched as it arrives.
    m_view->installEventFilter(this);
    // Children that exist now are watched here; later ones are picked up through ChildAdded in
    // eventFilter.
    for (QObject *child : m_view->children()) {
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    connect(m_view, &QWebEngineView::loadFinished, this, [this] {
        if (!qFuzzyCompare(m_view->zoomFactor(), m_factor))
            m_view->setZoomFactor(m_factor);
    });
}

void PageZoom::rememberAs(const QString &name)
{
    m_settingsKey = QStringLiteral("zoom/") + name;
    // A missing key gives DefaultZoom; apply sets it at once and writes it back under the key.
    apply(QSettings().value(m_settingsKey, lorvane::DefaultZoom).toReal());
}

bool PageZoom::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_view) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        // False lets the event go on unfiltered.
        return false;
    case QEvent::Wheel:
        return wheel(event);
    case QEvent::KeyPress:
        return keyPress(event);
    default:
        return false;
    }
}

bool PageZoom::wheel(const QEvent *event)
{
    const auto *wheel = static_cast<const QWheelEvent *>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // Partial deltas add up to whole notches. For example, three deltas of 40 make one step up,
    // and 200 gives one step and keeps 80. The event is consumed even when no notch is complete,
    // so the engine never zooms by itself.
    m_wheelTurn += wheel->angleDelta().y();
    while (qAbs(m_wheelTurn) >= WheelNotch) {
        const int direction = m_wheelTurn > 0 ? 1 : -1;
        m_wheelTurn -= direction * WheelNotch;
        apply(lorvane::zoomStep(m_factor, direction));
    }
    return true;
}

bool PageZoom::keyPress(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (!key->modifiers().testFlag(Qt::ControlModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Plus:
    // Key_Equal counts as plus as well.
    case Qt::Key_Equal:
        apply(lorvane::zoomStep(m_factor, 1));
        return true;
    case Qt::Key_Minus:
        apply(lorvane::zoomStep(m_factor, -1));
        return true;
    case Qt::Key_0:
        apply(lorvane::DefaultZoom);
        return true;
    default:
        return false;
    }
}

void PageZoom::apply(qreal factor)
{
    m_factor = factor;
    m_view->setZoomFactor(factor);
    // The key stays empty until rememberAs, so changes made before then are not stored.
    if (!m_settingsKey.isEmpty())
        QSettings().setValue(m_settingsKey, factor);
}
