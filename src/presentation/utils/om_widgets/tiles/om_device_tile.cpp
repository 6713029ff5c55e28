/*
 * Works out the marker type from the options and passes it on with the rest to OmLightDeviceTile.
 */
#include "presentation/utils/om_widgets/tiles/om_device_tile.h"

namespace ui {

OmDeviceTile::OmDeviceTile(Options options, QWidget* parent)
    : OmLightDeviceTile(options.isSelected, options.loading,
        deviceTileTypeOf(options.device, options.logicalLights), std::move(options.onTapped),
        options.showErrorBadge, parent)
{
}

} // namespace ui
