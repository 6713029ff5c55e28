#include "presentation/quorvane_session/dashboard_page/dashboard_page_content.h"

#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/registry/service_locator.h"
#include "presentation/quorvane_session/dashboard_page/devices/device_section.h"
#include "presentation/quorvane_session/dashboard_page/groups/group_section.h"
#include "presentation/quorvane_session/dashboard_page/scenes/scene_section.h"
#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_floor_plan.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/styles/insets.h"

#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace ui {
namespace {

// The device section counts from a timer of a millisecond that its making starts: the list's second part,
// due at the same time, ran in the same pass of timers and made one pause with the count.
constexpr std::chrono::milliseconds listSecondPartPause { 2 };

} // namespace

DashboardPageContent::DashboardPageContent(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
{
    setObjectName(QStringLiteral("DashboardPageContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*parent);
    m_filterStates = filter->stream().listen(
        [this](const app::StructureFilterState& state) { follow(state.canDrawFloorPlan()); });
    follow(filter->state().canDrawFloorPlan());
    listenForFailures();
}

void DashboardPageContent::listenForFailures()
{
    const auto tell = [this](domain::DomainError error) {
        FailureContent::showSnackBar(this, std::make_exception_ptr(domain::DomainErrorException(error)));
    };
    m_groupWrites = HolderProvider::read<app::GroupParametersBloc>(*this)->stream().listen(
        [tell](const app::UpdateStatePtr<domain::Group>& state) {
            if (const auto* failure = app::asUpdateFailure(state))
                tell(failure->error());
        });
    m_sceneCalls = HolderProvider::read<app::SceneManagementCubit>(*this)->stream().listen(
        [tell](const app::UpdateStatePtr<domain::LightScene>& state) {
            if (const auto* failure = app::asUpdateFailure(state))
                tell(failure->error());
        });
}

void DashboardPageContent::pageFocusGained()
{
    if (m_devices)
        m_devices->focusGained();
    // The group and scene sections hide a list whose read failed, and the menu bar's device badge follows
    // the device list read after the preload; coming back to the dashboard reads them again.
    readAgainIfFailed(HolderProvider::read<app::GetGroupsCubit>(*this), &app::GetGroupsCubit::getAllGroups,
        QStringLiteral("groups"));
    readAgainIfFailed(HolderProvider::read<app::GetScenesCubit>(*this), &app::GetScenesCubit::getAllScenes,
        QStringLiteral("scenes"));
    readAgainIfFailed(HolderProvider::read<app::GetPhysicalDevicesCubit>(*this),
        &app::GetPhysicalDevicesCubit::getDevices, QStringLiteral("devices"));
}

void DashboardPageContent::pageFocusLost() { }

// Only a change of the form builds the body again. The list form comes in two turns, the plan form at once
// (its plan comes later by itself); the form shown stays until the next one is whole, and a list form still
// coming goes when the plan overtakes it.
void DashboardPageContent::follow(bool canDrawFloorPlan)
{
    if (!canDrawFloorPlan && m_pendingList)
        return;
    delete m_pendingList;
    if (m_floorPlanShown == canDrawFloorPlan)
        return;
    if (canDrawFloorPlan) {
        m_floorPlanShown = true;
        replaceForm(floorPlanForm());
        return;
    }
    m_pendingList = listSections();
    QTimer::singleShot(listSecondPartPause, Qt::PreciseTimer, m_pendingList.data(), [this] {
        m_floorPlanShown = false;
        replaceForm(listForm(std::exchange(m_pendingList, nullptr)));
    });
}

void DashboardPageContent::replaceForm(QWidget* form)
{
    retire(m_form);
    m_form = form;
    layout()->addWidget(m_form);
}

// The form goes out of sight at once and is deleted in a timer turn of its own: a large floor's plan took
// milliseconds to take down, in the turn that builds the list form.
void DashboardPageContent::retire(QWidget* form)
{
    if (!form)
        return;
    form->hide();
    layout()->removeWidget(form);
    QTimer::singleShot(
        std::chrono::milliseconds(1), Qt::PreciseTimer, this, [form = QPointer(form)] { delete form; });
}

QWidget* DashboardPageContent::scrolling(QWidget* inner, const QString& name)
{
    auto* scroll = new OmPlainScrollArea(inner);
    scroll->setObjectName(name);
    return scroll;
}

// The list's first part, out of sight: the device counts and the groups.
QWidget* DashboardPageContent::listSections()
{
    auto* inner = new QWidget(this);
    inner->hide();
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(Insets::xl()));
    m_devices = new DeviceSection(inner);
    column->addWidget(m_devices);
    column->addWidget(new GroupSection(inner));
    return inner;
}

// The scenes below the sections, and the scrolling that measures them all.
QWidget* DashboardPageContent::listForm(QWidget* sections)
{
    auto* column = static_cast<QVBoxLayout*>(sections->layout());
    column->addWidget(new SceneSection(sections));
    column->addStretch(1);
    return scrolling(sections, QStringLiteral("DashboardScrollable"));
}

QWidget* DashboardPageContent::floorPlanForm()
{
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    LightControlBottomSheet::Holders holders { HolderProvider::read<app::GroupParametersBloc>(*this),
        HolderProvider::read<app::GetGroupsCubit>(*this),
        HolderProvider::read<app::BrightnessTypeCubit>(*this) };
    const auto taps = m_registry.get<app::DashboardFloorPlanCubit>();
    auto* plan = new DashboardFloorPlan(m_registry, taps, holders);
    HolderProvider::provide(*plan, taps);
    column->addWidget(plan, 5);
    auto* scenes = new QWidget(form);
    auto* sceneColumn = new QVBoxLayout(scenes);
    sceneColumn->setContentsMargins(0, 0, 0, 0);
    sceneColumn->addWidget(new SceneSection(scenes));
    sceneColumn->addStretch(1);
    column->addWidget(scrolling(scenes, QStringLiteral("DashboardSceneScrollable")), 2);
    return form;
}

} // namespace ui
