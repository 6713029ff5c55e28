#pragma once

#include <QEvent>

class QObject;

namespace ui {

// The view the user chose in the structure filter (true: floor plan), sent up the parent chain of the
// control that chose it. A listener on the way takes it by accepting the event, which stops it there.
class StructureFilterNotification : public QEvent
{
public:
    explicit StructureFilterNotification(bool isFloorPlanVisible);

    static QEvent::Type eventType();
    bool isFloorPlanVisible() const { return m_isFloorPlanVisible; }

    // Offers the notification to each ancestor of `origin` in turn; true when one accepted it.
    static bool dispatch(QObject* origin, bool isFloorPlanVisible);

private:
    bool m_isFloorPlanVisible;
};

} // namespace ui
