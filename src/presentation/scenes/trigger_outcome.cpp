#include "presentation/scenes/trigger_outcome.h"

#include "application/light_management/utils/update_state/update_finished.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/update_failure_of.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"

namespace ui {

void showTriggerOutcome(QWidget* context, const app::UpdateStatePtr<domain::LightScene>& state)
{
    if (const std::exception_ptr failure = updateFailureOf(state)) {
        FailureContent::showSnackBar(context, failure);
        return;
    }
    const auto* finished = app::asUpdateFinished(state);
    if (!finished)
        return;
    QStringList names;
    for (const domain::LightScene& scene : finished->updatedData())
        names.append(scene.name().text());
    const auto& texts = ContextExtensions::l10n(context);
    OmSnackBar::showDone(context, texts.snackbar_scenes_applied_title(static_cast<int>(names.size())),
        names.join(QStringLiteral(", ")));
}

} // namespace ui
