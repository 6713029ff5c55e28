/*
 * Writes the selection event as text with the ids it carries.
 */
#include "application/floor_plan/floor_plan_event.h"

#include "foundation/text/text_of.h"

namespace app {

QString SetSelectionFloorPlanEvent::toString() const
{
    return QStringLiteral("FloorPlanEvent.setSelection(ids: ") + foundation::textOf(m_ids)
        + QStringLiteral(")");
}

} // namespace app
