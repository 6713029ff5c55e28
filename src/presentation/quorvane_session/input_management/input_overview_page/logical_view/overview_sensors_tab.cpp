#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_sensors_tab.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_inputs_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "domain/light_management/events/motion_sensor_detection_updated.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "misc/logger.h"
#include "presentation/quorvane_session/input_management/common/input_product_description.h"
#include "presentation/quorvane_session/input_management/common/inputs_presentation.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/live_input_subscription.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/sensor_tile.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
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

constexpr double narrowWidth = 850;

QCoro::Task<> identifyAndSelect(std::shared_ptr<app::IdentifyDevicesCubit> identify,
    std::shared_ptr<app::SelectedInputsCubit> inputs, domain::PhysicalDeviceValue device)
{
    domain::PhysicalDeviceSet starting;
    starting.insert(device);
    const auto& selected = inputs->selection();
    QList<domain::PhysicalDeviceValue> stopping(selected.begin(), selected.end());
    // A refused identification is the identify holder's failure; the sensor is selected all the same.
    try {
        auto identifying = identify->identifyPhysicalDevices(std::move(starting), std::move(stopping));
        co_await std::move(identifying);
    } catch (const std::exception& failure) {
        foundation::log(QStringLiteral("Identifying a sensor failed: ") + QString::fromUtf8(failure.what()));
    }
    domain::PhysicalDeviceSet chosen;
    chosen.insert(device);
    inputs->setSelection(chosen);
}

} // namespace

OverviewSensorsTab::OverviewSensorsTab(QWidget* parent)
    : QWidget(parent)
    , m_physical(HolderProvider::read<app::GetPhysicalDevicesCubit>(*parent))
    , m_logical(HolderProvider::read<app::GetLogicalDevicesCubit>(*parent))
    , m_events(HolderProvider::read<app::EventManagementCubit>(*parent))
    , m_inputs(HolderProvider::read<app::SelectedInputsCubit>(*parent))
    , m_groups(HolderProvider::read<app::SelectedGroupsCubit>(*parent))
    , m_identify(HolderProvider::read<app::IdentifyDevicesCubit>(*parent))
    , m_filter(HolderProvider::read<app::StructureFilterCubit>(*parent))
    , m_live(new LiveInputSubscription(
          *this, m_events, m_logical,
          [this](const app::GetLogicalDevicesState& state) { takeInLogicalDevices(state, false); },
          [this] { return subscribable(); }))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InputOverviewPageSensorSection"));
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

OverviewSensorsTab::~OverviewSensorsTab()
{
    if (m_live->hasFocus())
        pageFocusLost();
}

void OverviewSensorsTab::pageFocusGained()
{
    if (m_live->hasFocus())
        return;
    m_mode = OverviewSensorsTabMode::select;
    m_live->focusGained();
    render();
}

void OverviewSensorsTab::pageFocusLost()
{
    if (!m_live->hasFocus())
        return;
    m_mode = OverviewSensorsTabMode::disabled;
    m_groups->clearSelection();
    stopIdentifying();
    m_live->focusLost();
}

QList<SensorTile*> OverviewSensorsTab::tiles() const
{
    QList<SensorTile*> tiles;
    for (int index = 0; m_grid && index < m_grid->itemCount(); ++index)
        tiles.append(qobject_cast<SensorTile*>(m_grid->item(index)));
    return tiles;
}

void OverviewSensorsTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_renderedNarrow && *m_renderedNarrow != isNarrow())
        render();
}

void OverviewSensorsTab::takeInDevices(const app::GetPhysicalDevicesState& state)
{
    m_loading = std::holds_alternative<app::GetPhysicalDevicesLoading>(state);
    const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&state);
    if (!loaded)
        return;
    m_shown = m_filter->filterPhysicalDevices(loaded->sensors);
    if (m_mode == OverviewSensorsTabMode::select)
        m_live->passIfNeeded(shownLogicalIds());
}

void OverviewSensorsTab::takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass)
{
    const auto* loaded = std::get_if<app::GetLogicalDevicesLoaded>(&state);
    if (!loaded)
        return;
    m_motion.clear();
    m_basicSensors.clear();
    m_motionSensors.clear();
    for (const domain::LogicalDeviceValue& device : loaded->devices) {
        if (device.is<domain::BasicSensor>())
            m_basicSensors.insert(device->id(), device);
        if (const auto* motion = device.as<domain::MotionSensor>()) {
            m_motionSensors.insert(motion->id());
            if (motion->motionDetection() == domain::MotionDetection::motionDetected)
                m_motion.insert(motion->id());
        }
    }
    if (!mayStartPass || m_mode != OverviewSensorsTabMode::select)
        return;
    QList<QString> motionIds;
    for (const QString& id : shownLogicalIds()) {
        if (m_motionSensors.contains(id))
            motionIds.append(id);
    }
    m_live->passIfNeeded(motionIds);
}

void OverviewSensorsTab::takeInEvent(const app::EventManagementState& state)
{
    if (state.is<app::EventManagementState::ObservablesSubscribed>()) {
        m_live->subscribed();
        return;
    }
    const auto* updated = state.as<app::EventManagementState::ObservableUpdated>();
    const auto* motion
        = updated ? dynamic_cast<const domain::MotionSensorDetectionUpdated*>(updated->event.get()) : nullptr;
    if (!motion)
        return;
    if (motion->motionDetected())
        m_motion.insert(motion->deviceId());
    else
        m_motion.remove(motion->deviceId());
    // Only the tile of that sensor's device changes.
    if (SensorTile* tile = m_tilesByLogicalId.value(motion->deviceId())) {
        for (const Device& device : m_shown) {
            if (device->logicalDeviceIds().contains(motion->deviceId()))
                tile->setPresence(showsPresence(*device));
        }
    }
}

QList<domain::LogicalDeviceValue> OverviewSensorsTab::subscribable() const
{
    QList<domain::LogicalDeviceValue> sensors;
    for (const QString& id : shownLogicalIds()) {
        const auto found = m_basicSensors.constFind(id);
        if (found != m_basicSensors.constEnd())
            sensors.append(*found);
    }
    return sensors;
}

QList<QString> OverviewSensorsTab::shownLogicalIds() const
{
    const auto ids = domain::PhysicalDevice::logicalDeviceIdsOf(m_shown);
    return QList<QString>(ids.begin(), ids.end());
}

bool OverviewSensorsTab::isLinked(const domain::PhysicalDevice& device) const
{
    return std::ranges::any_of(device.logicalDeviceIds(), [this](const QString& id) {
        const auto found = m_basicSensors.constFind(id);
        return found != m_basicSensors.constEnd() && found->as<domain::BasicSensor>()->hasAssignedGroups();
    });
}

bool OverviewSensorsTab::showsPresence(const domain::PhysicalDevice& device) const
{
    return std::ranges::any_of(
        device.logicalDeviceIds(), [this](const QString& id) { return m_motion.contains(id); });
}

QList<OverviewSensorsTab::Device> OverviewSensorsTab::visibleSensors() const
{
    QList<Device> visible;
    for (const Device& device : m_shown) {
        if (!m_hideLinked || !isLinked(*device))
            visible.append(device);
    }
    return visible;
}

bool OverviewSensorsTab::isNarrow() const
{
    return OmResponsive::isPhone(this) || OmResponsive::getScreenWidth(this) < narrowWidth;
}

void OverviewSensorsTab::render()
{
    m_grid = nullptr;
    m_tilesByLogicalId.clear();
    m_renderedNarrow = isNarrow();
    QWidget* next = nullptr;
    if (m_shown.isEmpty() && !m_loading) {
        next = emptySection();
    } else {
        const QList<Device> visible = visibleSensors();
        const auto& selected = m_inputs->selection();
        if (m_hideLinked && m_mode == OverviewSensorsTabMode::identify && !selected.isEmpty()
            && !visible.contains(*selected.begin())) {
            m_mode = OverviewSensorsTabMode::select;
            stopIdentifying();
        }
        next = new QWidget;
        auto* column = new QVBoxLayout(next);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new VSpace(Insets::med()));
        column->addWidget(buttons());
        column->addWidget(VSpace::sm());
        column->addWidget(grid(visible), 1);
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

QWidget* OverviewSensorsTab::emptySection()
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
    column->addWidget(new OmInfoTile(texts.input_overview_page_no_sensors_title(),
        texts.input_overview_page_no_sensors_text(), AppIcons::sensor, button));
    column->addWidget(VSpace::xxl());
    column->addStretch(1);
    return section;
}

QWidget* OverviewSensorsTab::buttons()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* toggle = new OmToggleSwitch(m_hideLinked, false, [this](bool hide) {
        m_hideLinked = hide;
        render();
    });
    toggle->setObjectName(QStringLiteral("FilterSwitch"));
    auto* label = new OmLabel(texts.input_overview_page_hide_assigned_sensors(), OmTextExtension::bodyText);
    label->setObjectName(QStringLiteral("FilterText"));
    auto* filter = new QWidget;
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(0);
    filterRow->addWidget(toggle);
    filterRow->addWidget(HSpace::sm());
    filterRow->addWidget(label);
    const bool identifying = m_mode == OverviewSensorsTabMode::identify;
    auto* identify = new OmTonalButton(identifying ? texts.input_overview_page_stop_identify_button_title()
                                                   : texts.input_overview_page_identify_button_title(),
        [this] { identifyPressed(); });
    identify->setObjectName(QStringLiteral("SectionWidgetButton"));
    const bool mayAssign = identifying && m_inputs->hasSelection();
    auto* assign = new OmTonalButton(texts.input_overview_page_assign_button_title(),
        mayAssign ? OmButton::Callback([this] { assignPressed(); }) : OmButton::Callback());
    assign->setObjectName(QStringLiteral("SectionWidgetSelectionButton"));
    auto* box = new QWidget;
    if (isNarrow()) {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(filter, 0, Qt::AlignRight);
        column->addWidget(VSpace::sm());
        column->addWidget(identify, 0, Qt::AlignRight);
        column->addWidget(VSpace::sm());
        column->addWidget(assign, 0, Qt::AlignRight);
        return box;
    }
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(filter, 0, Qt::AlignBottom);
    row->addStretch(1);
    row->addWidget(assign, 0, Qt::AlignBottom);
    row->addWidget(new HSpace(Insets::med()));
    row->addWidget(identify, 0, Qt::AlignBottom);
    return box;
}

QWidget* OverviewSensorsTab::grid(const QList<Device>& visible)
{
    OmGridView::Options options;
    options.key = QStringLiteral("InputOverviewSensorsGrid");
    options.tileWidth = OmGridViewTileWidth::double_;
    options.scrollable = true;
    const int count = m_loading ? 1 : static_cast<int>(visible.size());
    const auto builder = [this, visible](int index) -> QWidget* {
        if (m_loading) {
            SensorTile::Fields placeholder;
            placeholder.loading = true;
            placeholder.productDescription = ContextExtensions::l10n(this).simple_text_constant_loading();
            auto* tile = new SensorTile(std::move(placeholder));
            tile->setObjectName(QStringLiteral("SensorTile_0"));
            return tile;
        }
        return tileFor(visible[index], index);
    };
    m_grid = OmGridView::builder(this, builder, count, OmResponsive::sensorTileHeight(), std::move(options));
    return m_grid;
}

SensorTile* OverviewSensorsTab::tileFor(const Device& device, int index)
{
    const auto& texts = ContextExtensions::l10n(this);
    SensorTile::Fields fields;
    fields.selected = m_inputs->isSelected(device->id());
    fields.onTap = [this, device] { tapped(device); };
    fields.image = InputsPresentation(texts).overviewPageImageForDevice(*device, *this);
    fields.productDescription = InputProductDescription::getProductDescriptionForUI(texts, &*device, false);
    fields.presence = showsPresence(*device);
    fields.linked = isLinked(*device);
    fields.userDescription = device->userDescription().value_or(QString());
    auto* tile = new SensorTile(std::move(fields));
    tile->setObjectName(QStringLiteral("SensorTile_") + QString::number(index));
    for (const QString& id : device->logicalDeviceIds())
        m_tilesByLogicalId.insert(id, tile);
    return tile;
}

void OverviewSensorsTab::tapped(const Device& device)
{
    if (m_mode == OverviewSensorsTabMode::identify)
        identify(device);
    else if (m_mode == OverviewSensorsTabMode::select)
        openDetails(device);
}

void OverviewSensorsTab::identifyPressed()
{
    if (m_mode == OverviewSensorsTabMode::identify) {
        m_mode = OverviewSensorsTabMode::select;
        stopIdentifying();
    } else {
        m_mode = OverviewSensorsTabMode::identify;
        const QList<Device> visible = visibleSensors();
        if (!visible.isEmpty())
            identify(visible.first());
    }
    render();
}

void OverviewSensorsTab::assignPressed()
{
    const auto& selected = m_inputs->selection();
    if (!selected.isEmpty())
        openDetails(*selected.begin());
}

void OverviewSensorsTab::openDetails(const Device& device)
{
    if (RouterView* router = RouterView::around(*this)) {
        router->push(PageRouteInfo(routes::inputDetails,
            std::make_shared<const InputDetailsRouteArgs>(
                device, m_events, std::nullopt, QStringLiteral("InputDetailsSensorSection"))));
    }
}

void OverviewSensorsTab::identify(const Device& device)
{
    foundation::fireAndForget(
        identifyAndSelect(m_identify, m_inputs, device), QStringLiteral("identify sensor"));
}

void OverviewSensorsTab::stopIdentifying()
{
    m_inputs->clearSelection();
    foundation::fireAndForget(m_identify->stopIdentifyAllActiveDevices(), QStringLiteral("stop identifying"));
}

} // namespace ui
