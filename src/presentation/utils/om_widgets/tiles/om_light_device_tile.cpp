/*
 * Builds the square marker of a device from its type and nests it in a tap area, which sits in a
 * shimmer that gets the loading flag. The error badge variant enlarges the widget and leaves the
 * marker at its own size.
 */
#include "presentation/utils/om_widgets/tiles/om_light_device_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_badge.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile_icon.h"

#include <QVBoxLayout>

namespace ui {

namespace {

// Sensors and push-buttons get an icon, lights get localized initials.
OmTileIcon* markerOf(DeviceTileType type, bool isSelected)
{
    const auto& texts = ContextExtensions::l10n();
    switch (type) {
    case DeviceTileType::sensor:
        return new OmTileIcon(AppIcons::sensor, {}, isSelected);
    case DeviceTileType::sw:
        return new OmTileIcon(AppIcons::button, {}, isSelected);
    case DeviceTileType::emergencylight:
        return new OmTileIcon(
            std::nullopt, texts.simple_text_constant_emergency_light_initials(), isSelected);
    case DeviceTileType::activelight:
        return new OmTileIcon(std::nullopt, texts.simple_text_constant_wwcw_light_initials(), isSelected);
    case DeviceTileType::onofflight:
        return new OmTileIcon(std::nullopt, texts.simple_text_constant_on_off_light_initials(), isSelected);
    case DeviceTileType::dimmablelight:
        return new OmTileIcon(std::nullopt, texts.simple_text_constant_dimmable_light_initials(), isSelected);
    case DeviceTileType::unknown:
        // Leaves the switch for the blank marker below, so the caller always gets an icon object
        // and never null.
        break;
    }
    return new OmTileIcon(std::nullopt, QStringLiteral(" "), isSelected);
}

// Room for the part of the badge that stands out over the corner.
int badgeRoomFor(bool showErrorBadge)
{
    return showErrorBadge ? 8 : 0;
}

} // namespace

// The constructor takes its fixed size from here too, so a layout that reserves this size matches
// the tile. With the badge, both sides grow by 8.
QSize OmLightDeviceTile::sizeFor(bool showErrorBadge)
{
    const int badgeRoom = badgeRoomFor(showErrorBadge);
    return { OmTileIcon::side + badgeRoom, OmTileIcon::side + badgeRoom };
}

// The public form never has a badge; only a derived class can ask for one through the protected
// constructor.
OmLightDeviceTile::OmLightDeviceTile(
    bool isSelected, bool loading, DeviceTileType type, Callback onTapped, QWidget* parent)
    : OmLightDeviceTile(isSelected, loading, type, std::move(onTapped), false, parent)
{
}

OmLightDeviceTile::OmLightDeviceTile(bool isSelected, bool loading, DeviceTileType type, Callback onTapped,
    bool showErrorBadge, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
    , m_icon(markerOf(type, isSelected))
{
    setObjectName(QStringLiteral("OmDeviceTile"));
    auto* button = new OmInkWell(m_icon, std::move(onTapped), {}, 0);
    m_shimmer = new OmShimmer(button, loading);
    auto* layout = new QVBoxLayout(this);
    const int badgeRoom = badgeRoomFor(showErrorBadge);
    // Room is added at the top and right only, where the badge stands out. The width of side + 8
    // less the right margin of 8 leaves the marker exactly its side, and the height works out
    // likewise.
    layout->setContentsMargins(0, badgeRoom, badgeRoom, 0);
    layout->addWidget(m_shimmer);
    setFixedSize(sizeFor(showErrorBadge));
    if (showErrorBadge) {
        auto* badge = new OmBadge(QStringLiteral("!"));
        badge->setObjectName(QStringLiteral("DeviceTileErrorBadge"));
        OmBadge::pinToTopRight(badge, m_shimmer);
    }
}

} // namespace ui
