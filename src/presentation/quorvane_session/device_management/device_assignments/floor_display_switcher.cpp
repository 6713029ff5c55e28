/*
 * Shows one of three stacked widgets at a time: the floor plan, the room tiles or a note about
 * missing rooms. The constructor puts them into one column and hides both views; render then picks
 * from the filter and the plan flag, and passes the rooms on only when the tiles are the ones
 * shown.
 */
#include "presentation/quorvane_session/device_management/device_assignments/floor_display_switcher.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {

FloorDisplaySwitcher::FloorDisplaySwitcher(
    AssignmentFloorPlanView* floorPlan, LogicalRoomsView* rooms, QWidget* parent)
    : QWidget(parent)
    , m_floorPlan(floorPlan)
    , m_rooms(rooms)
    , m_noRooms(new OmInfoTile(ContextExtensions::l10n(this).device_assingment_no_rooms_available(),
          ContextExtensions::l10n(this).device_assingment_no_rooms_available_info()))
{
    setObjectName(QStringLiteral("FloorDisplaySwitcher"));
    m_noRooms->setObjectName(QStringLiteral("NoRoomsInfoTile"));
    auto* column = new QVBoxLayout(this);
    const int margin = static_cast<int>(Insets::lg());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_floorPlan, 1);
    column->addWidget(m_rooms, 1);
    auto* note = new QWidget;
    auto* noteColumn = new QVBoxLayout(note);
    noteColumn->setContentsMargins(margin, margin, margin, margin);
    noteColumn->addWidget(m_noRooms);
    noteColumn->addStretch(1);
    column->addWidget(note, 1);
    m_floorPlan->hide();
    m_rooms->hide();
}

void FloorDisplaySwitcher::render(
    const app::StructureFilterState& filter, bool showFloorPlan, bool devicesSelected)
{
    const bool noRooms = filter.hasNoRooms();
    // The tile sits in a padded wrapper, its parent since the layout took it, so hiding the
    // wrapper takes the margins away as well.
    m_noRooms->parentWidget()->setVisible(noRooms);
    m_floorPlan->setVisible(!noRooms && showFloorPlan);
    m_rooms->setVisible(!noRooms && !showFloorPlan);
    // The rooms are dereferenced only after the empty case is ruled out.
    if (!noRooms && !showFloorPlan)
        m_rooms->render(*filter.rooms, devicesSelected);
}

} // namespace ui
