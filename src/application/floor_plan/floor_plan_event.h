#pragma once

#include "foundation/containers/ordered_set.h"
#include "foundation/events/event.h"

#include <QString>

namespace app {

// Fired on the event bus by a screen that replaces the selection shown by every live renderer.
class SetSelectionFloorPlanEvent : public foundation::Event
{
public:
    explicit SetSelectionFloorPlanEvent(foundation::OrderedSet<QString> ids)
        : m_ids(std::move(ids))
    {
    }

    const foundation::OrderedSet<QString>& ids() const { return m_ids; }

    QString toString() const;

    friend bool operator==(const SetSelectionFloorPlanEvent& a, const SetSelectionFloorPlanEvent& b)
    {
        return a.m_ids == b.m_ids;
    }

private:
    foundation::OrderedSet<QString> m_ids;
};

} // namespace app
