/*
 * Shows the sensors kept by the structure filter as tiles, with a mode that decides what a tap
 * does. Device lists, filter changes and logical devices come in through the takeIn methods, which
 * fill the sets that tiles, buttons and subscriptions are worked out from. A full render builds
 * the content again from those sets, while a motion event skips it and updates a tile found by
 * logical id. Identifying runs as a detached coroutine that ends by writing the shared input
 * selection, and the next build reads that selection for the marked tile and the assign button.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_sensors_tab.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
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
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {
namespace {

// Below this screen width the buttons stand in a column; at exactly 850 a screen that is not a
// phone still gets the row.
constexpr double narrowWidth = 850;

// Holders and device are taken by value because the coroutine is detached and may outlive the tab.
// The previous selection serves as the stop list: with sensor A selected and B tapped, B is asked
// to start and A to stop, and B replaces A in the selection once that call has ended.
QCoro::Task<> identifyAndSelect(std::shared_ptr<app::IdentifyDevicesCubit> identify,
    std::shared_ptr<app::SelectedInputsCubit> inputs, domain::PhysicalDeviceValue device)
{
    domain::PhysicalDeviceSet starting;
    starting.insert(device);
    const auto& selected = inputs->selection();
    // A copy of its own, so a selection that changes during the wait does not alter the request.
    QList<domain::PhysicalDeviceValue> stopping(selected.begin(), selected.end());
    // A refused identification is the identify holder's failure; the sensor is selected all the same.
    try {
        auto identifying = identify->identifyPhysicalDevices(std::move(starting), std::move(stopping));
        co_await std::move(identifying);
    } catch (const std::exception& failure) {
        foundation::log(QStringLiteral("Identifying a sensor failed: ") + QString::fromUtf8(failure.what()));
    }
    // Reached after success and after a logged failure alike. The set holds one sensor, which is
    // why assignPressed() and render() look only at the first element of the selection.
    domain::PhysicalDeviceSet chosen;
    chosen.insert(device);
    inputs->setSelection(chosen);
}

} // namespace

OverviewSensorsTab::OverviewSensorsTab(QWidget* parent)
    : OverviewInputsTab(parent, QStringLiteral("InputOverviewPageSensorSection"))
    , m_identify(HolderProvider::read<app::IdentifyDevicesCubit>(*parent))
{
    // Has to come last: it works through virtual methods, which reach the overrides of this class
    // only from this constructor body on, when the members they use are initialised too.
    start();
}

OverviewSensorsTab::~OverviewSensorsTab()
{
    // Focus is given up here and not left to the base destructor, where leavingFocus() of this
    // class could no longer be reached and a running identification would not be stopped.
    if (hasLiveFocus())
        pageFocusLost();
}

void OverviewSensorsTab::pageFocusGained()
{
    // A repeated call while focus is held must not throw a running identify mode back to select.
    if (hasLiveFocus())
        return;
    m_mode = OverviewSensorsTabMode::select;
    OverviewInputsTab::pageFocusGained();
    render();
}

void OverviewSensorsTab::leavingFocus()
{
    // In this mode tapped() ignores taps, and neither a filter change nor a new logical device
    // list asks for a subscription pass.
    m_mode = OverviewSensorsTabMode::disabled;
    stopIdentifying();
}

QList<SensorTile*> OverviewSensorsTab::tiles() const
{
    return tilesOf<SensorTile>();
}

void OverviewSensorsTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Builds again only when the layout kind flips: on a screen that is not a phone, going from
    // 900 to 860 does nothing, from 860 to 840 it renders. Before the first render the optional is
    // empty and a resize is ignored.
    if (m_renderedNarrow && *m_renderedNarrow != isNarrow())
        render();
}

void OverviewSensorsTab::takeInDevices(const app::GetPhysicalDevicesState& state)
{
    m_loading = std::holds_alternative<app::GetPhysicalDevicesLoading>(state);
    const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&state);
    // A state without a list keeps the previous sensors, so they are still there while a reload is
    // under way.
    if (!loaded)
        return;
    m_sensorDevices = loaded->sensors;
    takeInFilter();
}

void OverviewSensorsTab::takeInFilter()
{
    // Filters the full list and not the last result, so a wider filter brings sensors back without
    // loading again. The shown set is updated in every mode, but a pass is asked for only in
    // select mode.
    m_shown = m_filter->filterPhysicalDevices(m_sensorDevices);
    if (m_mode == OverviewSensorsTabMode::select)
        m_live->passIfNeeded(logicalIdsOf(m_shown));
}

void OverviewSensorsTab::takeInLogicalDevices(const app::GetLogicalDevicesState& state, bool mayStartPass)
{
    const auto* loaded = std::get_if<app::GetLogicalDevicesLoaded>(&state);
    if (!loaded)
        return;
    // The tables are built afresh, so sensors gone from the list drop out and motion noted from
    // live events gives way to the state in the list. A state without a list has returned above
    // and leaves them untouched.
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
    // Narrows the shown ids to motion sensors: with a, b and c shown and only b in
    // m_motionSensors, the pass is asked for b alone.
    QList<QString> motionIds;
    for (const QString& id : logicalIdsOf(m_shown)) {
        if (m_motionSensors.contains(id))
            motionIds.append(id);
    }
    m_live->passIfNeeded(motionIds);
}

void OverviewSensorsTab::takeInLiveEvent(const app::EventManagementState& state)
{
    const auto* updated = state.as<app::EventManagementState::ObservableUpdated>();
    // Null either because the state carries no update or because its event is of another type; the
    // one check below covers both.
    const auto* motion
        = updated ? dynamic_cast<const domain::MotionSensorDetectionUpdated*>(updated->event.get()) : nullptr;
    if (!motion)
        return;
    // Recorded even when no tile shows the sensor, so a tile built later starts with the right
    // mark.
    if (motion->motionDetected())
        m_motion.insert(motion->deviceId());
    else
        m_motion.remove(motion->deviceId());
    // Only the tile of that sensor's device changes.
    if (SensorTile* tile = m_tilesByLogicalId.value(motion->deviceId())) {
        // Presence is worked out for the whole device: if it has two motion sensors and only one
        // of them falls silent, the tile keeps its mark.
        for (const Device& device : m_shown) {
            if (device->logicalDeviceIds().contains(motion->deviceId()))
                tile->setPresence(showsPresence(*device));
        }
    }
}

QList<domain::LogicalDeviceValue> OverviewSensorsTab::subscribable() const
{
    QList<domain::LogicalDeviceValue> sensors;
    // Goes by the shown devices, so filtered-out sensors are not subscribed. Ids unknown to
    // m_basicSensors are skipped, which leaves the result empty until a logical device list has
    // arrived.
    for (const QString& id : logicalIdsOf(m_shown)) {
        const auto found = m_basicSensors.constFind(id);
        if (found != m_basicSensors.constEnd())
            sensors.append(*found);
    }
    return sensors;
}

bool OverviewSensorsTab::isLinked(const domain::PhysicalDevice& device) const
{
    // One sensor with assigned groups is enough to count as linked. An id that is not in the table
    // counts as not linked, so nothing is hidden before the logical devices are known. The cast
    // needs no null check because only basic sensors are put into the table.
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

bool OverviewSensorsTab::hasDevices() const
{
    // Linked sensors count here even while they are hidden. If all of them are linked, the tab
    // still keeps its buttons, and with them the switch that brings the sensors back.
    return !m_shown.isEmpty();
}

void OverviewSensorsTab::render()
{
    // The tiles are about to be replaced, so their pointers are dropped first; tileFor() fills the
    // map again.
    m_tilesByLogicalId.clear();
    m_renderedNarrow = isNarrow();
    const auto& selected = m_inputs->selection();
    if ((m_loading || hasDevices()) && m_hideLinked && m_mode == OverviewSensorsTabMode::identify
        && !selected.isEmpty() && !visibleSensors().contains(*selected.begin())) {
        // Hiding linked sensors can take away the very sensor that is signalling, and then
        // identify mode ends before the content is built, so that the buttons already show the new
        // mode. With the mode changed first, a render() entered again from the clearing would not
        // take this branch.
        m_mode = OverviewSensorsTabMode::select;
        stopIdentifying();
    }
    OverviewInputsTab::render();
}

QWidget* OverviewSensorsTab::noDevicesSection()
{
    const auto& texts = ContextExtensions::l10n(this);
    return infoSection(texts.input_overview_page_no_sensors_title(),
        texts.input_overview_page_no_sensors_text(), AppIcons::sensor);
}

QWidget* OverviewSensorsTab::buttons()
{
    const auto& texts = ContextExtensions::l10n(this);
    // The widget is made anew with each build, so the choice lives in m_hideLinked and is handed
    // back to it here.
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
    // After identify is pressed with nothing selected, the assign button keeps an empty callback
    // until identifyAndSelect() has set the selection and the buttons are built again.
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

QWidget* OverviewSensorsTab::grid()
{
    const QList<Device> visible = visibleSensors();
    OmGridView::Options options;
    options.key = QStringLiteral("InputOverviewSensorsGrid");
    options.tileWidth = OmGridViewTileWidth::double_;
    options.scrollable = true;
    // While loading, the count is one placeholder tile, however many sensors are visible.
    const int count = m_loading ? 1 : static_cast<int>(visible.size());
    // The list is copied into the builder, so a later change of m_shown does not shift the indexes
    // that the count was taken from.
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
    // The mode is looked up in tapped() at the moment of the tap, so the handler itself need not
    // know it.
    fields.onTap = [this, device] { tapped(device); };
    fields.image = InputsPresentation(texts).overviewPageImageForDevice(*device, *this);
    fields.productDescription = InputProductDescription::getProductDescriptionForUI(texts, &*device, false);
    fields.presence = showsPresence(*device);
    fields.linked = isLinked(*device);
    fields.userDescription = device->userDescription().value_or(QString());
    auto* tile = new SensorTile(std::move(fields));
    tile->setObjectName(QStringLiteral("SensorTile_") + QString::number(index));
    // A device with two logical ids gets two entries for the same tile, so an event for either id
    // finds it.
    for (const QString& id : device->logicalDeviceIds())
        m_tilesByLogicalId.insert(id, tile);
    return tile;
}

void OverviewSensorsTab::tapped(const Device& device)
{
    if (m_mode == OverviewSensorsTabMode::identify)
        identify(device);
    else if (m_mode == OverviewSensorsTabMode::select)
        openDetailsOf(device);
}

void OverviewSensorsTab::identifyPressed()
{
    if (m_mode == OverviewSensorsTabMode::identify) {
        m_mode = OverviewSensorsTabMode::select;
        stopIdentifying();
    } else {
        m_mode = OverviewSensorsTabMode::identify;
        const QList<Device> visible = visibleSensors();
        // The first visible sensor starts signalling without a tap. With none visible the mode
        // changes all the same and no identification is started.
        if (!visible.isEmpty())
            identify(visible.first());
    }
    render();
}

void OverviewSensorsTab::assignPressed()
{
    const auto& selected = m_inputs->selection();
    // Asked again at the press, since the selection may have been emptied after the button was
    // built.
    if (!selected.isEmpty())
        openDetailsOf(*selected.begin());
}

void OverviewSensorsTab::openDetailsOf(const Device& device)
{
    OverviewInputsTab::openDetails(device, std::nullopt, QStringLiteral("InputDetailsSensorSection"));
}

void OverviewSensorsTab::identify(const Device& device)
{
    foundation::fireAndForget(
        identifyAndSelect(m_identify, m_inputs, device), QStringLiteral("identify sensor"));
}

void OverviewSensorsTab::stopIdentifying()
{
    // The selection goes at once, without waiting for the detached stop call. The mode is left to
    // the callers, which set it beforehand.
    m_inputs->clearSelection();
    foundation::fireAndForget(m_identify->stopIdentifyAllActiveDevices(), QStringLiteral("stop identifying"));
}

} // namespace ui
