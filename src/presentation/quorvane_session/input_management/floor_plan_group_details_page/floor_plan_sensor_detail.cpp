/*
 * Builds the detail of one sensor from a snapshot of the sheet's state: its product description, a
 * tile that asks for identification, and beside it a tick box for each of its logical devices. The
 * widget never changes the state itself. Taps and ticks leave through the two hooks, and the
 * constructor does all the building, so a changed state needs a new widget.
 */
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sensor_detail.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/om_device_tile.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

// Only the first feature decides, and the emptiness check has to precede the dereference of
// begin(). A device without features therefore gets the constant light label.
bool sensesMotion(const domain::LogicalDeviceValue& device)
{
    const auto& features = device->features().features();
    return !features.isEmpty() && *features.begin() == domain::DeviceFeature::motionSensing;
}

} // namespace

FloorPlanSensorDetail::FloorPlanSensorDetail(const app::FloorPlanDetailsSheetState& state,
    domain::PhysicalDeviceValue sensor, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_sensor(std::move(sensor))
    , m_hooks(std::move(hooks))
{
    // The parameter was moved from above, so everything from here on reads m_sensor.
    setObjectName(QStringLiteral("FloorPlanSensorDetail_") + m_sensor->id());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, static_cast<int>(Insets::med()));
    column->setSpacing(static_cast<int>(Insets::sm()));
    auto* product = new OmLabel(m_sensor->productDescription(), OmTextExtension::tileTitleText);
    product->setWordWrap(true);
    column->addWidget(product);

    OmDeviceTile::Options tileOptions;
    tileOptions.device = m_sensor;
    tileOptions.isSelected = state.identifyingSensors.contains(m_sensor);
    // Goes through the member, so the hook gets the sensor long after the constructor has ended.
    tileOptions.onTapped = [this] { m_hooks.onIdentify(m_sensor); };
    auto* tile = new OmDeviceTile(std::move(tileOptions));
    tile->setObjectName(QStringLiteral("SensorIdentify_") + m_sensor->id());
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(tile, 0, Qt::AlignTop);
    row->addWidget(new HSpace(Insets::xxl()));
    row->addWidget(functions(state), 1);
    column->addLayout(row);
}

QWidget* FloorPlanSensorDetail::functions(const app::FloorPlanDetailsSheetState& state)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // The state lists what is deselected, so the test is negated: with functions A and B and only
    // B in the list, A is ticked and B is not. An empty list ticks them all.
    for (const domain::LogicalDeviceValue& device : state.getLogicalDevicesOfPhysicalDevice(m_sensor))
        column->addWidget(functionRow(device, !state.deselectedLogicalDevices.contains(device)));
    // Takes up the spare height, keeping the rows together at the top, level with the tile.
    column->addStretch(1);
    return box;
}

QWidget* FloorPlanSensorDetail::functionRow(const domain::LogicalDeviceValue& device, bool ticked)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The device is captured by value, as the reference belongs to the caller's loop and does not
    // last until a tick.
    auto* box = new OmCheckBox(ticked, [this, device](bool tick) { m_hooks.onTick(device, tick); });
    box->setObjectName(QStringLiteral("SensorFunction_") + device->id());
    row->addWidget(box);
    row->addWidget(new HSpace(Insets::med()));
    row->addWidget(new OmLabel(sensesMotion(device) ? texts.simple_text_constant_presence_detection()
                                                    : texts.simple_text_constant_constant_light(),
                       OmTextExtension::checkboxLabelText),
        1);
    return line;
}

} // namespace ui
