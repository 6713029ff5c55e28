/*
 * Fills an info tile with the localised title and text for scenes hidden by the filter, passing no
 * icon and an empty widget instead of a button.
 */
#include "presentation/utils/om_widgets/info_tiles/no_filtered_scenes_info_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"

namespace ui {

NoFilteredScenesInfoTile::NoFilteredScenesInfoTile(QWidget* parent)
    : OmInfoTile(ContextExtensions::l10n().structure_filter_no_scenes_available_title(),
        ContextExtensions::l10n().structure_filter_no_scenes_available_text(), std::nullopt, new QWidget,
        false, parent)
{
    setObjectName(QStringLiteral("NoFilteredScenesInfoTile"));
}

} // namespace ui
