#include "presentation/utils/om_widgets/autoplay/structure_filter_notification.h"

#include <QCoreApplication>
#include <QObject>

namespace ui {

StructureFilterNotification::StructureFilterNotification(bool isFloorPlanVisible)
    : QEvent(eventType())
    , m_isFloorPlanVisible(isFloorPlanVisible)
{
}

QEvent::Type StructureFilterNotification::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool StructureFilterNotification::dispatch(QObject* origin, bool isFloorPlanVisible)
{
    StructureFilterNotification notification(isFloorPlanVisible);
    for (QObject* listener = origin->parent(); listener; listener = listener->parent()) {
        notification.ignore();
        QCoreApplication::sendEvent(listener, &notification);
        if (notification.isAccepted())
            return true;
    }
    return false;
}

} // namespace ui
