#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QString>

namespace l10n {
class AppLocalizations;
}

namespace ui {

// The kind of devices a count tile shows.
enum class DeviceTileInfo { light, basicSensor, basicSwitch };

// The kind's icon of the kit's set.
AppIcons deviceTileIcon(DeviceTileInfo kind);
// The kind's name, in the form the count asks for ("Luminaire" for 1, "Luminaires" otherwise).
QString deviceTileText(DeviceTileInfo kind, int count, const l10n::AppLocalizations& texts);

} // namespace ui
