#pragma once

#include "application/light_management/scene_management/scene_icon.h"
#include "presentation/utils/styles/app_icons.h"

namespace ui {

// The widget kit's icon of each scene icon, one to one: both enumerations hold the scene icons under the
// same names and in the same order.
class SceneIconAppIcon
{
public:
    static AppIcons appIcon(const app::SceneIcon& icon);
    // The scene icon whose tag the icon's name gives; the default icon for an icon that is no scene icon.
    static app::SceneIcon fromAppIcon(AppIcons icon);
};

} // namespace ui
