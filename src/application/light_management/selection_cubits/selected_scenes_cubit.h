#pragma once

#include "application/light_management/selection_cubits/selection_cubit.h"
#include "domain/light_management/light_scene/light_scene.h"

namespace app {

// The scenes selected in the scene grid or the scene details.
class SelectedScenesCubit : public SelectionCubit<domain::LightScene>
{
};

} // namespace app
