#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/light_scene/light_scene.h"

class QWidget;

namespace ui {

// How a call of scenes ended, told in a snack bar: the failure, or the scenes that were applied. Nothing
// for a call that did not run (another change was under way).
void showTriggerOutcome(QWidget* context, const app::UpdateStatePtr<domain::LightScene>& state);

} // namespace ui
