#include "application/light_management/structure_filter/structure_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString StructureState::toString() const
{
    return foundation::TextForm(QStringLiteral("StructureState"))
        .field(QStringLiteral("floorId"), floorId)
        .field(QStringLiteral("focusedId"), focusedId)
        .field(QStringLiteral("isFloorPlanMode"), isFloorPlanMode)
        .toString();
}

} // namespace app
