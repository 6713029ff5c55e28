#include "application/light_management/schedule_management/event_scenes_selection_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString EventScenesSelectionState::toString() const
{
    return foundation::TextForm(QStringLiteral("EventScenesSelectionState"))
        .field(QStringLiteral("selectedScene"), selectedScene)
        .field(QStringLiteral("availableScenes"), availableScenes)
        .toString();
}

} // namespace app
