/*
 * Shows a group or a scene as a tappable assignment tile with its name and a count: assigned
 * lights for a group, groups with functions for a scene. If both are given, the group wins.
 */
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/tiles/om_assign_tile.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ui {

OmSelectOutputTile::OmSelectOutputTile(std::optional<domain::Group> group,
    std::optional<domain::LightScene> scene, Callback onTap, bool disabled, bool isSelected,
    const QString& key, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With neither, the widget stays empty and tile() returns null. Past this point a missing
    // group means there is a scene, so reading it below is valid.
    if (!group && !scene)
        return;
    const QString name = group ? group->name().text() : scene->name().text();
    const QString title
        = name.isEmpty() ? ContextExtensions::l10n(this).simple_text_constant_loading() : name;
    const auto type = group ? AssignTileType::group : AssignTileType::scene;
    const qsizetype count = group ? group->numberOfAssignedLights() : groupCountOf(*scene);
    m_tile = new OmAssignTile(
        title, type, count,
        [isSelected](const OmTheme& theme) {
            return isSelected ? theme.scheme(SchemeColor::primary)
                              : theme.scheme(SchemeColor::unselectedControl);
        },
        disabled);
    // A disabled tile gets an empty callback in place of the caller's.
    layout->addWidget(new OmInkWell(m_tile, disabled ? Callback {} : std::move(onTap), {}, 0));
}

// A listed group without functions is left out: three ids, one of them with no functions, give 2.
qsizetype OmSelectOutputTile::groupCountOf(const domain::LightScene& scene)
{
    return std::ranges::count_if(
        scene.groupIds(), [&scene](const QString& groupId) { return !scene.functions(groupId).isEmpty(); });
}

} // namespace ui
