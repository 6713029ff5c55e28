/*
 * Lays out a room's name and floor, with a row of device counts below that is rebuilt on each
 * state of the room's details holder. The constructor builds the column first, then provides the
 * holder on the tile itself and watches it. Watching renders at once, so the counts are in place
 * when the constructor ends.
 */
#include "presentation/utils/om_widgets/tiles/om_room_tile.h"

#include "application/light_management/building_structure/room_details/room_details_cubit.h"
#include "foundation/registry/service_locator.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/physical_devices_row.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QVBoxLayout>

namespace ui {

namespace {

std::optional<int> countOf(const app::RoomDetailsState& state, domain::DeviceType type)
{
    return state.separatedDevicesCountMap.value(type);
}

} // namespace

OmRoomTile::OmRoomTile(foundation::ServiceLocator& registry, domain::Room room, Callback onTapped,
    Callback onLongPressed, bool isSelected, QWidget* parent)
    : QWidget(parent)
    , m_room(std::move(room))
    , m_floor(new OmLabel({}, OmTextExtension::tileHintText))
    , m_column(new QWidget)
{
    setObjectName(QStringLiteral("OmRoomTile"));
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* information = new QVBoxLayout;
    const int padding = static_cast<int>(Insets::sm());
    information->setContentsMargins(padding, padding, padding, padding);
    information->setSpacing(0);
    auto* name = new OmLabel(m_room.name().text(), OmTextExtension::tileTitleText);
    name->setObjectName(QStringLiteral("OmRoomTileName"));
    information->addWidget(name);
    information->addWidget(new VSpace(Insets::xs()));
    m_floor->setObjectName(QStringLiteral("OmRoomTileFloor"));
    information->addWidget(m_floor);
    column->addLayout(information);
    column->addWidget(new VSpace(Insets::xl()));
    auto* tile = new OmTile(m_column, isSelected, true, QMarginsF());
    // Clearing the alignment lets the column fill its whole cell in the tile's layout, so the
    // counts row can span the width.
    tile->layout()->setAlignment(m_column, {});
    tile->setFixedWidth(250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmInkWell(tile, std::move(onTapped), std::move(onLongPressed)));
    auto details = registry.getWith<app::RoomDetailsCubit, QString>(m_room.id());
    // Must come before the watch below: the lookup starts at this widget and throws if neither it
    // nor an ancestor provides the holder.
    HolderProvider::provide(*this, details);
    // The floor is looked up once, here; later states change only the counts. Without a floor the
    // label stays empty.
    if (const auto floor = details->getFloorOfRoom(m_room))
        m_floor->setText(floor->name().text());
    HolderProvider::watch<app::RoomDetailsCubit>(
        *this, [this](const app::RoomDetailsState& state) { render(state); });
}

void OmRoomTile::render(const app::RoomDetailsState& state)
{
    // The values go by position: lights, their change, sensors, their change, switches. Both
    // changes are left out because this tile shows plain totals.
    auto* counts = new PhysicalDevicesRow({ countOf(state, domain::DeviceType::light), std::nullopt,
                                              countOf(state, domain::DeviceType::basicSensor), std::nullopt,
                                              countOf(state, domain::DeviceType::basicSwitch) },
        [](const OmTheme& theme) { return theme.scheme(SchemeColor::primaryColorLight); });
    if (m_counts) {
        // Swapping in place keeps the row's position in the column. replaceWidget() hands back the
        // old layout item, which the caller has to delete, and it leaves the old widget alive,
        // hence the second delete.
        delete m_column->layout()->replaceWidget(m_counts, counts);
        delete m_counts;
    } else {
        m_column->layout()->addWidget(counts);
    }
    m_counts = counts;
}

} // namespace ui
