/*
 * Works out which part of a widget is in sight and calls back when that may have changed. Showing
 * and moving are watched from construction, but scrolling and resizing only once seen() has found
 * the scroll area and passed it to follow().
 */
#include "presentation/utils/om_widgets/sight_watch.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace ui {

SightWatch::SightWatch(QWidget* watched, std::function<void()> changed, QAbstractScrollArea* ownView)
    : QObject(watched)
    , m_watched(watched)
    , m_changed(std::move(changed))
    , m_ownView(ownView)
{
    watched->installEventFilter(this);
}

QRect SightWatch::seen(const QWidget* content)
{
    QAbstractScrollArea* outer = m_ownView;
    // Searched anew on each call, since the widget may have been given another parent; an own view
    // skips the search.
    for (QWidget* up = m_watched->parentWidget(); !outer && up; up = up->parentWidget())
        outer = qobject_cast<QAbstractScrollArea*>(up);
    follow(outer);
    const QWidget* view = outer ? outer->viewport() : m_watched->window();
    // A widget that stands nowhere yet is as high as all its items: it would see every one.
    if (view == m_watched)
        return {};
    // Both origins are taken in window coordinates: a 400 high view at y 100 over content at y -50
    // gives y 150, height 400. The result is not cut to the content's size.
    return QRect(view->mapTo(view->window(), QPoint()), view->size())
        .translated(-content->mapTo(view->window(), QPoint()));
}

void SightWatch::follow(QAbstractScrollArea* outer)
{
    if (outer == m_outer)
        return;
    if (m_outer) {
        m_outer->viewport()->removeEventFilter(this);
        disconnect(m_outer->verticalScrollBar(), nullptr, this, nullptr);
    }
    m_outer = outer;
    m_outerViewport = outer ? outer->viewport() : nullptr;
    if (outer) {
        outer->viewport()->installEventFilter(this);
        connect(outer->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_changed(); });
    }
}

bool SightWatch::eventFilter(QObject* watched, QEvent* event)
{
    const bool viewResized = watched == m_outerViewport.data() && event->type() == QEvent::Resize;
    const bool moved
        = watched == m_watched && (event->type() == QEvent::Show || event->type() == QEvent::Move);
    if (viewResized || moved)
        m_changed();
    return QObject::eventFilter(watched, event);
}

} // namespace ui
