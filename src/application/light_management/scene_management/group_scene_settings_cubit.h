#pragma once

#include "application/light_management/scene_management/group_scene_settings_state.h"
#include "foundation/state/cubit.h"

namespace app {

// What the scene details screen listens to for its group settings; it has no operations yet.
class GroupSceneSettingsCubit : public foundation::Cubit<GroupSceneSettingsInitial>
{
public:
    GroupSceneSettingsCubit()
        : Cubit(GroupSceneSettingsInitial {})
    {
    }
};

} // namespace app
