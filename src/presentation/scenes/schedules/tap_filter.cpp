#include "presentation/scenes/schedules/tap_filter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ui {

TapFilter::TapFilter(QObject* watched, std::function<void()> onTap)
    : QObject(watched)
    , m_onTap(std::move(onTap))
{
    watched->installEventFilter(this);
}

bool TapFilter::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonRelease && widget && widget->isEnabled()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_onTap();
        return true;
    }
    if (event->type() == QEvent::KeyPress && widget && widget->isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            m_onTap();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
