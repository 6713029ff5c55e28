/*
 * Maps each device kind to its icon and to its localized name, whose form follows the count.
 */
#include "presentation/quorvane_session/dashboard_page/devices/device_tile_info.h"

#include "l10n/app_localizations.h"

namespace ui {

AppIcons deviceTileIcon(DeviceTileInfo kind)
{
    switch (kind) {
    case DeviceTileInfo::light:
        return AppIcons::light;
    case DeviceTileInfo::basicSensor:
        return AppIcons::sensor;
    case DeviceTileInfo::basicSwitch:
        return AppIcons::button;
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new kind is not handled.
    return AppIcons::light;
}

QString deviceTileText(DeviceTileInfo kind, int count, const l10n::AppLocalizations& texts)
{
    switch (kind) {
    case DeviceTileInfo::light:
        return texts.simple_text_constant_lights(count);
    case DeviceTileInfo::basicSensor:
        return texts.simple_text_constant_sensors(count);
    case DeviceTileInfo::basicSwitch:
        return texts.simple_text_constant_couplers(count);
    }
    // Such a value has no name, so the text stays empty.
    return {};
}

} // namespace ui
