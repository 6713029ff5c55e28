/*
 * Shows the floor plan with the selected floor in its title and turns taps on device positions
 * into navigation. The renderer reports each event to onRenderEvent, which drops what is not a
 * plain tap on a device position and starts openPosition for the rest. That coroutine asks the
 * group or physical device holder for the target and pushes a route. Since the widget can be gone
 * by the time an answer comes, whatever runs after a wait works on local copies and a guarded
 * pointer.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/floor_plan_view/input_overview_floor_plan.h"

#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_create_group_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_floating_action_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/args/input_details_route_args.h"
#include "presentation/utils/routes/router_view.h"

// The plan's headers come after the holders': their hash function of a render event would hide the one the
// holders' update states use.
#include "application/floor_plan/floor_plan_render_event.h"
#include "presentation/floor_plan/floor_plan_renderer.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ui {

// The four holders are read from the parent, which is dereferenced here and so must not be null.
// They are shared pointers, so the widget keeps them alive for as long as it lives.
InputOverviewFloorPlan::InputOverviewFloorPlan(QWidget* parent)
    : QWidget(parent)
    , m_groups(HolderProvider::read<app::GetGroupsCubit>(*parent))
    , m_physical(HolderProvider::read<app::GetPhysicalDevicesCubit>(*parent))
    , m_filter(HolderProvider::read<app::StructureFilterCubit>(*parent))
    , m_events(HolderProvider::read<app::EventManagementCubit>(*parent))
{
    setObjectName(QStringLiteral("InputOverviewFloorPlan"));
    const auto& texts = ContextExtensions::l10n(this);
    m_title = new OmAppBarTitle(texts.simple_text_constant_groups(2), m_filter->selectedFloorName());
    OmAppBar::Options bar;
    bar.titleWidget = m_title;
    bar.actions = { new OmFilterButton(true, true) };
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("InputOverviewAppBar"));

    // The renderer's callback holds a guarded pointer, so an event that arrives once this widget
    // is destroyed is ignored instead of reaching a dead object.
    const QPointer<InputOverviewFloorPlan> self(this);
    auto* renderer = new FloorPlanRenderer(
        [self](const app::FloorPlanRenderEvent& event) -> std::optional<app::FloorPlanIds> {
            if (self)
                self->onRenderEvent(event);
            // An empty set of ids is returned whatever the event was, which is how a tap leaves
            // nothing selected.
            return app::FloorPlanIds {};
        },
        app::FloorPlanRenderMode::groupOverview);
    renderer->setObjectName(QStringLiteral("floorPlanRenderer"));

    auto* create = new OmFloatingActionButton([this] {
        foundation::fireAndForget(showCreateGroupDialog(this, true), QStringLiteral("create group"));
    });
    create->setObjectName(QStringLiteral("FloatingActionButton"));

    OmPageContainer::Options options;
    options.appBar = appBar;
    options.body = renderer;
    options.floatingActionButton = create;
    options.resizeToAvoidBottomInset = false;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));

    // The subtitle was set once from the filter above; from here on it is read again on filter
    // changes. m_title has to exist before this call, because the callback uses it unchecked.
    HolderProvider::watch<app::StructureFilterCubit>(
        *this, [this](const auto&) { m_title->setSubtitle(m_filter->selectedFloorName()); });
}

void InputOverviewFloorPlan::onRenderEvent(const app::FloorPlanRenderEvent& event)
{
    // The empty check must come before the dereference of begin() below.
    if (event.isLongPress || event.structureType != domain::StructureType::devicePosition
        || event.ids.isEmpty())
        return;
    // One tap opens one position: if the event carries several ids, the first in the set's
    // iteration order is taken and the others are ignored.
    foundation::fireAndForget(openPosition(*event.ids.begin()), QStringLiteral("floor plan tap"));
}

// The id is taken by value so that the coroutine's frame owns a copy. A reference would point into
// the event's ids, which may be gone when the coroutine resumes.
QCoro::Task<> InputOverviewFloorPlan::openPosition(QString devicePositionId)
{
    const QPointer<InputOverviewFloorPlan> self(this);
    // These copies keep the holders alive across the waits, even if the widget and its members are
    // destroyed in the meantime. After a co_await, use them and not the members.
    const auto groups = m_groups;
    const auto physical = m_physical;
    const auto events = m_events;
    const std::optional<domain::DevicePosition> position = groups->getDevicePosition(devicePositionId);
    // A position the groups holder does not know is handled like a luminaire, so its id is still
    // looked up among the groups. If none contains it, the tap has no effect.
    if (!position || position->info().type() == domain::DeviceType::light) {
        const auto found = co_await groups->getGroupsOfDevicePosition(devicePositionId);
        // The widget is checked only after the wait, and a destroyed widget counts as having no
        // router. The lookup result is then dropped without a push.
        RouterView* router = self ? RouterView::around(*self) : nullptr;
        if (router && !found.isEmpty()) {
            router->push(PageRouteInfo(routes::floorPlanGroupDetails,
                std::make_shared<const FloorPlanGroupDetailsRouteArgs>(*found.begin())));
        }
        co_return;
    }
    if (position->deviceIds().isEmpty())
        co_return;
    // A position with devices d1 and d2 opens the physical device behind whichever comes first in
    // deviceIds; the check above guarantees that there is one.
    const auto device = co_await physical->getPhysicalDeviceByLogicalDeviceId(*position->deviceIds().begin());
    RouterView* router = self ? RouterView::around(*self) : nullptr;
    // The events holder goes along with the device, so the details page is given the same one this
    // view reads.
    if (router && device)
        router->push(PageRouteInfo(
            routes::inputDetails, std::make_shared<const InputDetailsRouteArgs>(*device, events)));
}

} // namespace ui
