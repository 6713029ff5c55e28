#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_switches_tab.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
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
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/input_details_route_args.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"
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
    domain::PhysicalDevice::Fields fields;
    fields.deviceName = loadingText;
    fields.deviceType = domain::DeviceType::basicSwitch;
    fields.productId = QStringLiteral("0x03a525f09035");
    return domain::PhysicalDevice(std::move(fields));
}

} // namespace

OverviewSwitchesTab::OverviewSwitchesTab(QWidget* parent)
    : QWidget(parent)
    , m_physical(HolderProvider::read<app::GetPhysicalDevicesCubit>(*parent))
    , m_logical(HolderProvider::read<app::GetLogicalDevicesCubit>(*parent))
    , m_events(HolderProvider::read<app::EventManagementCubit>(*parent))
    , m_inputs(HolderProvider::read<app::SelectedInputsCubit>(*parent))
    , m_groups(HolderProvider::read<app::SelectedGroupsCubit>(*parent))
    , m_filter(HolderProvider::read<app::StructureFilterCubit>(*parent))
    , m_live(new LiveInputSubscription(
          *this, m_events, m_logical,
          [this](const app::GetLogicalDevicesState& state) { takeInLogicalDevices(state, false); },
          [this] { return subscribable(); }))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InputOverviewPageSwitchesSection"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    takeInDevices(m_physical->state());
    takeInLogicalDevices(m_logical->state(), true);
    render();
    new detail::WatchingSubscription(
        *this, m_physical->stream().listen([this](const app::GetPhysicalDevicesState& state) {
            takeInDevices(state);
            render();
        }));
    new detail::WatchingSubscription(
        *this, m_logical->stream().listen([this](const app::GetLogicalDevicesState& state) {
            takeInLogicalDevices(state, true);
            // Only a new list changes what the tab shows.
            if (std::holds_alternative<app::GetLogicalDevicesLoaded>(state))
                render();
        }));
    new detail::WatchingSubscription(*this,
        m_events->stream().listen([this](const app::EventManagementState& state) { takeInEvent(state); }));
    new detail::WatchingSubscription(*this, m_inputs->stream().listen([this](const auto&) { render(); }));
}

OverviewSwitchesTab::~OverviewSwitchesTab()
{
    if (m_live->hasFocus())
        pageFocusLost();
}

void OverviewSwitchesTab::pageFocusGained()
{
    m_live->focusGained();
}

void OverviewSwitchesTab::pageFocusLost()
{
    if (!m_live->hasFocus())
        return;
    m_inputs->clearSelection();
    m_groups->clearSelection();
    m_live->focusLost();
}

QList<SwitchTile*> OverviewSwitchesTab::tiles() const
{
    QList<SwitchTile*> tiles;
    for (int index = 0; m_grid && index < m_grid->itemCount(); ++index)
        tiles.append(qobject_cast<SwitchTile*>(m_grid->item(index)));
    return tiles;
}

void OverviewSwitchesTab::takeInDevices(const app::GetPhysicalDevicesState& state)
{
    m_loading = std::holds_alternative<app::GetPhysicalDevicesLoading>(state);
    if (const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&state)) {
        m_switchDevices = loaded->switches;
        m_live->passIfNeeded(switchLogicalIds());
        return;
    }
    const auto* found = std::get_if<app::GetPhysicalDevicesLoadedPhysicalDeviceWithLogicalDevice>(&state);
    if (found && m_awaited && found->logicalDevice == *m_awaited) {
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
    QList<QString> ids;
    for (const auto& [id, device] : m_switches)
        ids.append(id);
    m_live->passIfNeeded(ids);
}

void OverviewSwitchesTab::takeInEvent(const app::EventManagementState& state)
{
    if (state.is<app::EventManagementState::ObservablesSubscribed>()) {
        m_live->subscribed();
        return;
    }
    if (!followButtonPress(state, m_pressed))
        return;
    refreshMarks();
}

QList<domain::LogicalDeviceValue> OverviewSwitchesTab::subscribable() const
{
    QList<domain::LogicalDeviceValue> inputs;
    for (const QString& id : switchLogicalIds()) {
        const auto found = m_switches.find(id);
        if (found != m_switches.end())
            inputs.append(found->second);
    }
    return inputs;
}

QList<QString> OverviewSwitchesTab::switchLogicalIds() const
{
    const auto ids = domain::PhysicalDevice::logicalDeviceIdsOf(m_switchDevices);
    return QList<QString>(ids.begin(), ids.end());
}

bool OverviewSwitchesTab::isActive(const domain::PhysicalDevice& device) const
{
    return std::ranges::any_of(
        device.logicalDeviceIds(), [this](const QString& id) { return m_pressed.contains(id); });
}

// A press or release changes only the marks of the tiles.
void OverviewSwitchesTab::refreshMarks()
{
    if (!m_grid || m_loading)
        return;
    const domain::PhysicalDeviceSet shown = m_filter->filterPhysicalDevices(m_switchDevices);
    const auto& devices = shown.values();
    for (int index = 0; index < m_grid->itemCount() && std::size_t(index) < devices.size(); ++index) {
        if (auto* tile = qobject_cast<SwitchTile*>(m_grid->item(index)))
            tile->setActive(isActive(*devices[std::size_t(index)]));
    }
}

void OverviewSwitchesTab::render()
{
    m_grid = nullptr;
    QWidget* next = nullptr;
    if (m_switchDevices.isEmpty() && !m_loading) {
        next = emptySection();
    } else {
        next = new QWidget;
        auto* column = new QVBoxLayout(next);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new VSpace(Insets::med()));
        column->addWidget(buttonRow());
        column->addWidget(VSpace::sm());
        column->addWidget(grid(m_filter->filterPhysicalDevices(m_switchDevices)), 1);
    }
    if (m_content) {
        m_layout->replaceWidget(m_content, next);
        // The old content may be running the handler that led here.
        m_content->hide();
        m_content->deleteLater();
    } else {
        m_layout->addWidget(next);
    }
    m_content = next;
}

QWidget* OverviewSwitchesTab::emptySection()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new VSpace(Insets::med()));
    auto* button = new OmOutlineButton(texts.input_overview_page_no_inputs_button(),
        [this] { OpenerRouter::navigateTo(*this, PageRouteInfo(routes::devicesTab)); });
    button->setObjectName(QStringLiteral("InputOverviewNoInputsButton"));
    column->addWidget(new OmInfoTile(texts.input_overview_page_no_switches_title(),
        texts.input_overview_page_no_switches_text(), AppIcons::button, button));
    column->addWidget(VSpace::xxl());
    column->addStretch(1);
    return section;
}

QWidget* OverviewSwitchesTab::buttonRow()
{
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

QWidget* OverviewSwitchesTab::grid(const domain::PhysicalDeviceSet& shown)
{
    if (shown.isEmpty())
        return emptySection();
    OmGridView::Options options;
    options.key = QStringLiteral("InputOverviewSwitchesGrid");
    options.tileWidth = OmGridViewTileWidth::double_;
    options.scrollable = true;
    const int count = m_loading ? 1 : static_cast<int>(shown.size());
    const auto builder = [this, devices = shown.values()](int index) {
        return tileFor(m_loading ? std::nullopt : std::optional<Device>(devices[std::size_t(index)]), index);
    };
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

void OverviewSwitchesTab::openDetails(
    const Device& device, std::optional<domain::BasicSwitch> selected, std::optional<QString> key)
{
    if (RouterView* router = RouterView::around(*this)) {
        router->push(PageRouteInfo(routes::inputDetails,
            std::make_shared<const InputDetailsRouteArgs>(
                device, m_events, std::move(selected), std::move(key))));
    }
}

void OverviewSwitchesTab::assign()
{
    foundation::fireAndForget(assignByPress(), QStringLiteral("assign by press"));
}

QCoro::Task<> OverviewSwitchesTab::assignByPress()
{
    const QPointer<OverviewSwitchesTab> self(this);
    const auto physical = m_physical;
    auto asking = AssignSwitchDialog::show(this, m_events, m_logical);
    const std::optional<domain::BasicSwitch> recognised = co_await std::move(asking);
    if (!self || !recognised)
        co_return;
    m_awaited = *recognised;
    co_await physical->getPhysicalDeviceFromLogicalDevice(*recognised);
}

} // namespace ui
