/*
 * Shows the push-buttons as tiles whose marks follow live presses, and opens input details by a
 * tap or through the assign dialog. Logical device lists fill the table of known switches and the
 * set of pressed ones, and live events then change only that set and the marks. Building the grid
 * and refreshing the marks filter the same device set, so a tile index stands for the same device
 * in both. Assigning takes two steps: a coroutine waits for the dialog and requests the physical
 * device, and the answer comes back as a device state that opens the details.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_switches_tab.h"

#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/selection_cubits/selected_inputs_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "domain/light_management/events/switch_state_updated.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/button_press.h"
#include "presentation/quorvane_session/input_management/common/input_product_description.h"
#include "presentation/quorvane_session/input_management/common/inputs_presentation.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/assign_switch_dialog.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/live_input_subscription.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/switch_tile.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {
namespace {

// The device the loading tile pictures: the push-button coupler of the catalogue.
domain::PhysicalDeviceValue placeholderDevice(const QString& loadingText)
{
    // Only the picture is taken from this device; the loading tile gets its text separately and
    // has no tap handler.
    domain::PhysicalDevice::Fields fields;
    fields.deviceName = loadingText;
    fields.deviceType = domain::DeviceType::basicSwitch;
    fields.productId = QStringLiteral("0x03a525f09035");
    return domain::PhysicalDevice(std::move(fields));
}

} // namespace

OverviewSwitchesTab::OverviewSwitchesTab(QWidget* parent)
    : OverviewInputsTab(parent, QStringLiteral("InputOverviewPageSwitchesSection"))
{
    // Called from this body because the base constructor could not yet reach the overrides of this
    // class.
    start();
}

QList<SwitchTile*> OverviewSwitchesTab::tiles() const
{
    return tilesOf<SwitchTile>();
}

void OverviewSwitchesTab::takeInDevices(const app::GetPhysicalDevicesState& state)
{
    m_loading = std::holds_alternative<app::GetPhysicalDevicesLoading>(state);
    if (const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&state)) {
        m_switchDevices = loaded->switches;
        // The ids of all switches are passed, including those the structure filter hides, in line
        // with subscribable().
        m_live->passIfNeeded(logicalIdsOf(m_switchDevices));
        return;
    }
    const auto* found = std::get_if<app::GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice>(&state);
    // Only the answer to the tab's own request counts; without a waiting switch, or with a
    // different one, the state is ignored.
    if (found && m_awaited && found->logicalDevice == *m_awaited) {
        // Copied and reset before the details open, so the same answer arriving again does not
        // open them twice.
        const domain::BasicSwitch selected = *m_awaited;
        m_awaited.reset();
        openDetails(found->physicalDevice, selected, std::nullopt);
    }
}

void OverviewSwitchesTab::takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass)
{
    const auto* loaded = std::get_if<app::GetLogicalDevicesLoaded>(&state);
    if (!loaded)
        return;
    // Both tables start empty, so a switch that is released or missing in the new list loses its
    // pressed state. A state without a list has returned above and changes nothing.
    m_pressed.clear();
    m_switches.clear();
    for (const domain::LogicalDeviceValue& device : loaded->devices) {
        const auto* pushButton = device.as<domain::BasicSwitch>();
        if (!pushButton)
            continue;
        m_switches.insert_or_assign(device->id(), device);
        if (pushButton->isCurrentlyPressed())
            m_pressed.insert(device->id());
    }
    if (!mayStartPass)
        return;
    // Takes every push-button in the logical list, whether or not a listed physical device owns
    // it.
    QList<QString> ids;
    for (const auto& [id, device] : m_switches)
        ids.append(id);
    m_live->passIfNeeded(ids);
}

void OverviewSwitchesTab::takeInLiveEvent(const app::EventManagementState& state)
{
    // The helper gets m_pressed itself to update, and the tiles are touched only when it returns
    // true.
    if (followButtonPress(state, m_pressed))
        refreshMarks();
}

QList<domain::LogicalDeviceValue> OverviewSwitchesTab::subscribable() const
{
    QList<domain::LogicalDeviceValue> inputs;
    // Starts from the listed devices and skips ids that are not known push-buttons, so the result
    // stays empty until both the physical and the logical list have arrived.
    for (const QString& id : logicalIdsOf(m_switchDevices)) {
        const auto found = m_switches.find(id);
        if (found != m_switches.end())
            inputs.append(found->second);
    }
    return inputs;
}

bool OverviewSwitchesTab::isActive(const domain::PhysicalDevice& device) const
{
    // One pressed switch is enough: a device with four of them stays active while the third is
    // held, even after the second is released.
    return std::ranges::any_of(
        device.logicalDeviceIds(), [this](const QString& id) { return m_pressed.contains(id); });
}

// A press or release changes only the marks of the tiles.
void OverviewSwitchesTab::refreshMarks()
{
    // Without a grid there is nothing to mark, and the single tile shown while loading stands for
    // no device.
    if (!m_grid || m_loading)
        return;
    const domain::PhysicalDeviceSet shown = m_filter->filterPhysicalDevices(m_switchDevices);
    const auto& devices = shown.values();
    // Bounded by both counts, since the filter is applied anew here: with five tiles and four
    // devices only indexes 0 to 3 are visited.
    for (int index = 0; index < m_grid->itemCount() && std::size_t(index) < devices.size(); ++index) {
        if (auto* tile = qobject_cast<SwitchTile*>(m_grid->item(index)))
            tile->setActive(isActive(*devices[std::size_t(index)]));
    }
}

bool OverviewSwitchesTab::hasDevices() const
{
    // Asks the unfiltered list, so the assign button stays when the filter hides every switch.
    return !m_switchDevices.isEmpty();
}

QWidget* OverviewSwitchesTab::noDevicesSection()
{
    const auto& texts = ContextExtensions::l10n(this);
    return infoSection(texts.input_overview_page_no_switches_title(),
        texts.input_overview_page_no_switches_text(), AppIcons::button);
}

QWidget* OverviewSwitchesTab::buttons()
{
    // The local variable hides the method of the same name, hence the explicit this in the
    // handler.
    auto* assign = new OmTonalButton(
        ContextExtensions::l10n(this).input_overview_page_assign_button_title(), [this] { this->assign(); });
    assign->setObjectName(QStringLiteral("SectionWidgetButton"));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(assign);
    return row;
}

QWidget* OverviewSwitchesTab::grid()
{
    const domain::PhysicalDeviceSet shown = m_filter->filterPhysicalDevices(m_switchDevices);
    // Switches may exist while the filter keeps none of them; the section then takes the place of
    // the grid under the buttons.
    if (shown.isEmpty())
        return noDevicesSection();
    OmGridView::Options options;
    options.key = QStringLiteral("InputOverviewSwitchesGrid");
    options.tileWidth = OmGridViewTileWidth::double_;
    options.scrollable = true;
    const int count = m_loading ? 1 : static_cast<int>(shown.size());
    // The devices are copied into the builder, so each index refers to the set the count was taken
    // from. An empty optional asks tileFor() for the loading tile.
    const auto builder = [this, devices = shown.values()](int index) {
        return tileFor(m_loading ? std::nullopt : std::optional<Device>(devices[std::size_t(index)]), index);
    };
    // The tile height follows the scale: at a scale of 1.5 it is 225.
    m_grid = OmGridView::builder(this, builder, count, 150 * Insets::scale(), std::move(options));
    return m_grid;
}

SwitchTile* OverviewSwitchesTab::tileFor(const std::optional<Device>& device, int index)
{
    const auto& texts = ContextExtensions::l10n(this);
    SwitchTile::Fields fields;
    const Device pictured = device ? *device : placeholderDevice(texts.simple_text_constant_loading());
    fields.image = InputsPresentation(texts).overviewPageImageForDevice(*pictured, *this);
    if (device) {
        fields.selected = m_inputs->isSelected((*device)->id());
        // The handler keeps its own copy of the device, because the parameter is only a reference
        // that ends with this call.
        fields.onTap = [this, shownDevice = *device] {
            openDetails(shownDevice, std::nullopt, QStringLiteral("InputDetailsSwitchesSection"));
        };
        fields.productDescription
            = InputProductDescription::getProductDescriptionForUI(texts, &**device, true);
        fields.name = (*device)->name().text();
        fields.active = isActive(**device);
    } else {
        fields.loading = true;
        fields.productDescription = texts.simple_text_constant_loading();
    }
    auto* tile = new SwitchTile(std::move(fields));
    tile->setObjectName(QStringLiteral("SwitchTile_") + QString::number(index));
    return tile;
}

void OverviewSwitchesTab::assign()
{
    foundation::fireAndForget(assignByPress(), QStringLiteral("assign by press"));
}

QCoro::Task<> OverviewSwitchesTab::assignByPress()
{
    // The tab may be destroyed while the dialog is open. The pointer is then null, and the check
    // after the wait returns before a member is touched.
    const QPointer<OverviewSwitchesTab> self(this);
    // A share of its own keeps the holder alive through the last wait, which can also outlast the
    // tab.
    const auto physical = m_physical;
    auto asking = AssignSwitchDialog::show(this, m_events, m_logical);
    const std::optional<domain::BasicSwitch> recognised = co_await std::move(asking);
    if (!self || !recognised)
        co_return;
    // Set before the request, because the answer arrives through takeInDevices(), possibly before
    // the wait below ends, and would be ignored if nothing were awaited.
    m_awaited = *recognised;
    co_await physical->getPhysicalDeviceFromLogicalDevice(*recognised);
}

} // namespace ui
