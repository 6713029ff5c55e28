#pragma once

#include "application/light_management/selection_cubits/selection_cubit.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"

#include <variant>

namespace app {

// What an input can drive: a group or a scene.
using SelectedOutput = std::variant<domain::Group, domain::LightScene>;

// The outputs of an input that are selected.
class SelectedOutputCubit : public SelectionCubit<SelectedOutput>
{
};

} // namespace app
