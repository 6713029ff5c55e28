/*
 * Gives the input tabs their common frame: it follows the device, event, selection and filter
 * holders, redraws on their changes and ties live events to the page focus. The grid, the buttons
 * and the details of taking in a state are left to the concrete tab. A change is taken in first
 * and drawn afterwards, and each drawing replaces the whole content. LiveInputSubscription calls
 * back into the tab to take in logical devices and to collect inputs, and its results return as
 * events through takeInEvent.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_inputs_tab.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_inputs_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/live_input_subscription.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/input_details_route_args.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {

// Only wires things up. Nothing is taken in or drawn until start() is called, and the callbacks
// given to m_live run only in a pass, which begins with the focus or with new ids.
OverviewInputsTab::OverviewInputsTab(QWidget* parent, const QString& key)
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
    setObjectName(key);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

OverviewInputsTab::~OverviewInputsTab()
{
    // Any part a derived tab adds is already destroyed at this point, so the call names the
    // version that runs.
    if (m_live->hasFocus())
        OverviewInputsTab::pageFocusLost();
}

// The present states are taken in by hand because the streams are followed only for later changes.
// Both device states must be in before the first render, which chooses its content by them.
void OverviewInputsTab::start()
{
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
    // Choosing a floor or room brings no new device list, so the filter is followed on its own.
    new detail::WatchingSubscription(*this, m_filter->stream().listen([this](const auto&) {
        takeInFilter();
        render();
    }));
}

void OverviewInputsTab::pageFocusGained()
{
    m_live->focusGained();
}

void OverviewInputsTab::pageFocusLost()
{
    // Makes a second loss harmless, such as one from the page followed by the destructor: the
    // shared selections are then not cleared again.
    if (!m_live->hasFocus())
        return;
    // Runs first, while the selections and the live focus are still in place.
    leavingFocus();
    m_inputs->clearSelection();
    m_groups->clearSelection();
    m_live->focusLost();
}

bool OverviewInputsTab::hasLiveFocus() const
{
    return m_live->hasFocus();
}

void OverviewInputsTab::takeInEvent(const app::EventManagementState& state)
{
    // A notice of new subscriptions updates the known ids and may start another read of the
    // logical devices; it is not passed on as a live event.
    if (state.is<app::EventManagementState::ObservablesSubscribed>())
        m_live->subscribed();
    else
        takeInLiveEvent(state);
}

void OverviewInputsTab::render()
{
    // The grid is discarded with the old content, so gridItems() must not reach it any more.
    m_grid = nullptr;
    // While loading, the normal content is shown even without devices, so the message that there
    // are none does not appear before the read has ended.
    QWidget* next = m_loading || hasDevices() ? content() : noDevicesSection();
    swapWidget(*m_layout, m_content, next);
}

QWidget* OverviewInputsTab::content()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(buttons());
    column->addWidget(VSpace::sm());
    column->addWidget(grid(), 1);
    return content;
}

QWidget* OverviewInputsTab::infoSection(const QString& title, const QString& text, AppIcons icon)
{
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new VSpace(Insets::med()));
    auto* button = new OmOutlineButton(ContextExtensions::l10n(this).input_overview_page_no_inputs_button(),
        [this] { OpenerRouter::navigateTo(*this, PageRouteInfo(routes::devicesTab)); });
    button->setObjectName(QStringLiteral("InputOverviewNoInputsButton"));
    column->addWidget(new OmInfoTile(title, text, icon, button));
    column->addWidget(VSpace::xxl());
    column->addStretch(1);
    return section;
}

void OverviewInputsTab::openDetails(
    const Device& device, std::optional<domain::BasicSwitch> selected, std::optional<QString> key)
{
    // Without a router around the tab nothing opens. The details page gets this tab's event
    // holder, so both work with the same one.
    if (RouterView* router = RouterView::around(*this)) {
        router->push(PageRouteInfo(routes::inputDetails,
            std::make_shared<const InputDetailsRouteArgs>(
                device, m_events, std::move(selected), std::move(key))));
    }
}

// Gives the ids as the list type that LiveInputSubscription::passIfNeeded takes.
QList<QString> OverviewInputsTab::logicalIdsOf(const domain::PhysicalDeviceSet& devices)
{
    const auto ids = domain::PhysicalDevice::logicalDeviceIdsOf(devices);
    return QList<QString>(ids.begin(), ids.end());
}

// Adds one entry per grid place, so positions match those in the grid; without a grid the list is
// empty.
QList<QWidget*> OverviewInputsTab::gridItems() const
{
    QList<QWidget*> items;
    for (int index = 0; m_grid && index < m_grid->itemCount(); ++index)
        items.append(m_grid->item(index));
    return items;
}

} // namespace ui
