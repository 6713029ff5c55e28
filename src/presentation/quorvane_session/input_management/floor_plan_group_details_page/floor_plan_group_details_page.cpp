#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_group_details_page.h"

#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_details_sheet.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

// The plan's headers come after the holders': their hash function of a render event would hide the one the
// holders' update states use.
#include "application/floor_plan/floor_plan_render_event.h"
#include "presentation/floor_plan/floor_plan_renderer.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace ui {
namespace {

// The plan comes a frame after the page and the sheet a frame after the plan: made in one turn, their
// widgets, the floor's rooms and the sheet's walk through the installation's devices held the opening's
// turn too long.
constexpr int framePauseMs = 16;

} // namespace

FloorPlanGroupDetailsPage::FloorPlanGroupDetailsPage(
    domain::Group group, foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group))
    , m_registry(registry)
{
    setObjectName(QStringLiteral("FloorPlanGroupDetailsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void FloorPlanGroupDetailsPage::pageFocusGained()
{
    // The session's holders are reached through the window, so the page is built once it stands in it.
    if (!m_built)
        build();
}

void FloorPlanGroupDetailsPage::pageFocusLost()
{
    if (m_built && !m_leaving)
        stopIdentification();
}

void FloorPlanGroupDetailsPage::build()
{
    m_built = true;
    m_identify = HolderProvider::read<app::IdentifyDevicesCubit>(*this);
    m_filter = HolderProvider::read<app::StructureFilterCubit>(*this);
    OmPageContainer::Options options;
    options.appBar = qobject_cast<OmAppBar*>(buildAppBar());
    options.body = buildBody();
    options.scaffoldKey = QStringLiteral("FloorPlanGroupDetailsContainer");
    options.padding = OmResponsive::pageContainerPaddingWithoutRightSide(OmResponsive::screenSize(this));
    // Made in the page, so that the body moves within the window: a move out of it walks the window's whole
    // focus chain, thousands of widgets once the other tabs are open.
    layout()->addWidget(new OmPageContainer(std::move(options), this));
    HolderProvider::watch<app::GetGroupsCubit>(
        *this, [this](const app::GetGroupsState& state) { followGroups(state); });
    HolderProvider::watch<app::StructureFilterCubit>(
        *this, [this](const auto&) { m_title->setSubtitle(m_filter->selectedFloorName()); });
}

QWidget* FloorPlanGroupDetailsPage::buildAppBar()
{
    m_title = new OmAppBarTitle(m_group.name().text(), m_filter->selectedFloorName());
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] { leave(); };
    options.titleWidget = m_title;
    auto* appBar = new OmAppBar(std::move(options));
    appBar->setObjectName(QStringLiteral("FloorPlanGroupDetailsAppBar"));
    return appBar;
}

QWidget* FloorPlanGroupDetailsPage::buildBody()
{
    // Its parts find the page's holders through the page.
    m_body = new QWidget(this);
    m_body->installEventFilter(this);
    QTimer::singleShot(framePauseMs, this, &FloorPlanGroupDetailsPage::buildPlan);
    return m_body;
}

void FloorPlanGroupDetailsPage::buildPlan()
{
    // The sheet's holder comes with the plan, whose selections it takes.
    m_cubit = m_registry.getWith<app::FloorPlanDetailsSheetCubit>(m_group);
    HolderProvider::provide(*this, m_cubit);
    const std::weak_ptr<app::FloorPlanDetailsSheetCubit> cubit = m_cubit;
    m_renderer = new FloorPlanRenderer(
        [cubit](const app::FloorPlanRenderEvent& event) -> std::optional<app::FloorPlanIds> {
            const auto held = cubit.lock();
            if (!held)
                return std::nullopt;
            return held->handleFloorPlanEvent(event);
        },
        app::FloorPlanRenderMode::multiSelect, m_group.id(), m_body);
    m_renderer->setObjectName(QStringLiteral("floorPlanRenderer"));
    placePlan();
    m_renderer->show();
    QTimer::singleShot(framePauseMs, this, &FloorPlanGroupDetailsPage::buildSheet);
}

void FloorPlanGroupDetailsPage::buildSheet()
{
    m_sheet = new FloorPlanDetailsSheet([this] { leave(); }, m_body);
    m_sheet->place();
    m_sheet->show();
}

bool FloorPlanGroupDetailsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize && m_renderer)
        placePlan();
    return QWidget::eventFilter(watched, event);
}

// On phones the plan ends above the collapsed sheet, so that its buttons stay in reach.
void FloorPlanGroupDetailsPage::placePlan()
{
    int bottom = 0;
    if (OmResponsive::isPhone(this)) {
        const double screen = OmResponsive::getScreenHeight(this);
        bottom = static_cast<int>(
            std::lround((screen - 70 * Insets::scale()) * FloorPlanDetailsSheet::collapsedRatio(this) + 30));
    }
    m_renderer->setGeometry(0, 0, m_body->width(), std::max(0, m_body->height() - bottom));
}

void FloorPlanGroupDetailsPage::followGroups(const app::GetGroupsState& state)
{
    const std::optional<domain::Group> shown = state.availableGroup(m_group.id());
    m_title->titleLabel()->setText((shown ? *shown : m_group).name().text());
}

void FloorPlanGroupDetailsPage::stopIdentification()
{
    foundation::fireAndForget(
        m_identify->stopIdentifyAllActiveDevices(), QStringLiteral("floor plan group left"));
}

void FloorPlanGroupDetailsPage::leave()
{
    if (m_leaving)
        return;
    RouterView* router = RouterView::around(*this);
    if (!router)
        return;
    m_leaving = true;
    stopIdentification();
    router->pop();
}

} // namespace ui
