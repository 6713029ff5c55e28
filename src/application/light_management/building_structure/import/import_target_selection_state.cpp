/*
 * Writes the target list and the preselected id as text through TextForm, for which each field has
 * to be named here.
 */
#include "application/light_management/building_structure/import/import_target_selection_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString ImportTargetSelectionState::toString() const
{
    return foundation::TextForm(QStringLiteral("ImportTargetSelectionState"))
        .field(QStringLiteral("buildings"), buildings)
        .field(QStringLiteral("selectedId"), selectedId)
        .toString();
}

} // namespace app
