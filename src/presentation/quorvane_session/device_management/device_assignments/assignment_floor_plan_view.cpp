/*
 * Turns presses on the floor plan into dialogs, a sheet, blinking devices and stored placements.
 * The renderer is made from a timer after the first show and hands its events to pressed, which
 * looks up the position, lets PlanPressRules decide and carries out the outcome step by step. Work
 * that waits for an answer runs in static coroutines holding a QPointer, since the view can be
 * destroyed while a dialog or sheet is open.
 */
#include "presentation/quorvane_session/device_management/device_assignments/assignment_floor_plan_view.h"

#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/quorvane_session/device_management/device_assignments/assignment_tasks.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_assignment_sheet.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_position_dialogs.h"
#include "presentation/quorvane_session/device_management/device_assignments/plan_press_rules.h"
#include "presentation/utils/om_widgets/om_loading_hold.h"

#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace ui {

namespace {

// The plan comes a turn after the view first shows, from a timer: made with the page, its widgets and the
// floor's rooms lengthened the turn that shows the page.
constexpr std::chrono::milliseconds planPause { 1 };

} // namespace

AssignmentFloorPlanView::AssignmentFloorPlanView(Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("AssignmentFloorPlanView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

void AssignmentFloorPlanView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag is never reset, so hiding and showing the view again adds no second renderer. The
    // timer is bound to this view and does not fire once the view is gone.
    if (!m_planPending) {
        m_planPending = true;
        QTimer::singleShot(planPause, Qt::PreciseTimer, this, &AssignmentFloorPlanView::buildPlan);
    }
}

void AssignmentFloorPlanView::buildPlan()
{
    m_renderer
        = new FloorPlanRenderer([this](const app::FloorPlanRenderEvent& event) { return pressed(event); },
            app::FloorPlanRenderMode::normal);
    m_renderer->setObjectName(QStringLiteral("floorPlanRenderer"));
    layout()->addWidget(m_renderer);
}

std::optional<app::FloorPlanIds> AssignmentFloorPlanView::pressed(const app::FloorPlanRenderEvent& event)
{
    // id() is asked only when the event has ids; a press without them has no position.
    const std::optional<domain::DevicePosition> position
        = event.ids.isEmpty() ? std::nullopt : m_hooks.assignments->findDevicePosition(event.id());
    const PlanPressRules::Outcome outcome
        = PlanPressRules::decide(event, position, m_hooks.assignments->state().selectedDevices);
    const QPointer self(this);
    if (outcome.askIntendedUse)
        foundation::fireAndForget(
            askIntendedUse(self, event.id(), event.origin), QStringLiteral("new device position"));
    // The order matters: clearing the selection also changes the page's blinking, so it comes
    // before blinkPosition, which would otherwise have its new blinking disturbed.
    if (outcome.clearDeviceSelection)
        m_hooks.clearDeviceSelection();
    if (outcome.stopBlinking)
        stopBlinking();
    if (outcome.blinkPosition)
        blinkPosition(event.id());
    if (outcome.openPositionSheet)
        foundation::fireAndForget(
            openPositionSheet(self, event.id()), QStringLiteral("device position sheet"));
    // storeSelection needs a real position, so the optional is checked again here before it is
    // read, whatever the outcome says.
    if (outcome.storeSelection && position)
        foundation::fireAndForget(storeSelection(self, *position), QStringLiteral("device placement"));
    return outcome.shownIds;
}

// Stops the earlier blinking first, so that the devices of a position pressed before do not blink
// on. Neither call is awaited: the new identification is started without waiting for the stop to
// finish.
void AssignmentFloorPlanView::blinkPosition(const QString& positionId)
{
    stopBlinking();
    foundation::fireAndForget(m_hooks.identify->identifyLogicalDevices(
                                  m_hooks.assignments->getLogicalDevicesOfDevicePosition(positionId), {}),
        QStringLiteral("device position identification"));
}

void AssignmentFloorPlanView::stopBlinking()
{
    foundation::fireAndForget(
        m_hooks.identify->stopIdentifyAllActiveDevices(), QStringLiteral("device position identification"));
}

QCoro::Task<> AssignmentFloorPlanView::askIntendedUse(
    QPointer<AssignmentFloorPlanView> self, QString roomId, QPointF origin)
{
    auto asking = showAddDevicePositionDialog(self);
    const std::optional<domain::DeviceType> type = co_await std::move(asking);
    // The view may be gone after the wait, and it is needed for m_hooks. No type means no choice
    // was made, and then no position is added.
    if (!self || !type)
        co_return;
    auto adding = showingFailure(self, self->m_hooks.assignments->addDevicePosition(roomId, origin, *type));
    co_await std::move(adding);
}

QCoro::Task<> AssignmentFloorPlanView::openPositionSheet(
    QPointer<AssignmentFloorPlanView> self, QString positionId)
{
    // Both holders are copied before the wait, because self can be null once the sheet closes. The
    // selection is then cleared and the blinking stopped even without the view.
    const auto assignments = self->m_hooks.assignments;
    const auto identify = self->m_hooks.identify;
    auto opening = DeviceAssignmentSheet::open(self, positionId);
    co_await std::move(opening);
    assignments->clearFloorPlanSelection();
    auto stopping = identify->stopIdentifyAllActiveDevices();
    co_await std::move(stopping);
}

QCoro::Task<> AssignmentFloorPlanView::storeSelection(
    QPointer<AssignmentFloorPlanView> self, domain::DevicePosition position)
{
    const auto assignments = self->m_hooks.assignments;
    // The type is taken from the selection before any wait, so it is the one at the time of the
    // press. Without a common type nothing is stored.
    const std::optional<domain::DeviceType> type
        = PlanPressRules::commonType(assignments->state().selectedDevices);
    if (!type)
        co_return;
    // Asks only when the types differ. For a position planned for type A and selected devices of
    // type B, the dialog is opened with B and only the answer B goes on; another type or an empty
    // answer ends here with nothing stored.
    if (*type != position.info().type()) {
        std::optional<domain::DeviceType> chosen;
        try {
            auto asking = showEditDevicePositionDialog(self, position.id(), *type);
            chosen = co_await std::move(asking);
        } catch (...) {
            showFailureIn(self, std::current_exception());
            co_return;
        }
        if (!self || chosen != type)
            co_return;
    }
    // Made only after the question is settled; as a local of the coroutine it lasts until the
    // storing has ended.
    const OmLoadingHold hold(self);
    auto storing = showingFailure(self, assignments->onDevicePositionTapped(position));
    co_await std::move(storing);
}

} // namespace ui
