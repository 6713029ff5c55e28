/*
 * Builds a scrolling column from one snapshot of the sheet state: a tile with the luminaire count
 * above the sensors. It is all done in the constructor, with no method to take a newer state, so
 * showing one takes a new widget. The open or closed sensor list can outlast that: the owner
 * passes it in as sensorsExpanded and hears of changes through onSensorsExpanded.
 */
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sheet_device_selection.h"

#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_tile.h"
#include "presentation/quorvane_session/dashboard_page/devices/expandable_device_tile.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int tileHeight = 70;

} // namespace

FloorPlanSheetDeviceSelection::FloorPlanSheetDeviceSelection(
    const app::FloorPlanDetailsSheetState& state, bool sensorsExpanded, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("FloorPlanSheetDeviceSelection"));
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* column = new QVBoxLayout(this);
    const int side = static_cast<int>(Insets::xl());
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    column->addWidget(new OmSideSheetHeader(texts.simple_text_constant_device_selection()));

    auto* list = new QWidget;
    auto* tiles = new QVBoxLayout(list);
    const int margin = static_cast<int>(Insets::lg());
    tiles->setContentsMargins(margin, margin, margin, margin);
    tiles->setSpacing(0);
    auto* lights
        = new DeviceTile(DeviceTileInfo::light, static_cast<int>(state.allLights().size()), false, false);
    lights->setObjectName(QStringLiteral("FloorPlanSheetLights"));
    lights->setFixedHeight(tileHeight);
    tiles->addWidget(lights);
    tiles->addWidget(new VSpace(Insets::lg()));
    tiles->addWidget(sensors(state, sensorsExpanded));
    // Takes up the spare height, so that a short list stays at the top of the scroll area.
    tiles->addStretch(1);
    column->addWidget(new OmPlainScrollArea(list), 1);
}

// Returns a plain tile with count 0 when there is no sensor, leaving m_sensorTile null. Otherwise
// it builds one detail per sensor, each with its own copy of the sensor hooks, and puts them into
// an expandable tile that m_sensorTile keeps for sensorTile().
QWidget* FloorPlanSheetDeviceSelection::sensors(const app::FloorPlanDetailsSheetState& state, bool expanded)
{
    const domain::PhysicalDeviceSet shown = state.allSensors();
    if (shown.isEmpty()) {
        auto* none = new DeviceTile(DeviceTileInfo::basicSensor, 0, false, false);
        none->setObjectName(QStringLiteral("FloorPlanSheetSensors"));
        none->setFixedHeight(tileHeight);
        return none;
    }
    QList<QWidget*> details;
    for (const domain::PhysicalDeviceValue& sensor : shown)
        details.append(new FloorPlanSensorDetail(state, sensor, m_hooks.sensor));
    m_sensorTile
        = new ExpandableDeviceTile(DeviceTileInfo::basicSensor, static_cast<int>(shown.size()), details);
    m_sensorTile->setObjectName(QStringLiteral("FloorPlanSheetSensors"));
    // Set before the connect below, so a signal raised by restoring the state does not reach the
    // owner as a change by the user.
    m_sensorTile->setExpanded(expanded);
    // The hook is called without a check, so it must be set: an empty std::function throws when
    // called.
    connect(m_sensorTile, &ExpandableDeviceTile::expandedChanged, this,
        [this](bool open) { m_hooks.onSensorsExpanded(open); });
    return m_sensorTile;
}

} // namespace ui
