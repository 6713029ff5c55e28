#include "presentation/utils/styles/scene_icon_app_icon.h"

namespace ui {

AppIcons SceneIconAppIcon::appIcon(const app::SceneIcon& icon)
{
    return static_cast<AppIcons>(
        static_cast<int>(AppIcons::sceneIconAutomatic) + static_cast<int>(icon.icon()));
}

app::SceneIcon SceneIconAppIcon::fromAppIcon(AppIcons icon)
{
    if (!AppIconsPath::isSceneIcon(icon))
        return app::SceneIcon();
    return app::SceneIcon::fromTag(
        AppIconsPath::name(icon).mid(QStringLiteral("sceneIcon").size()).toLower());
}

} // namespace ui
