/*
 * Shows a failed write to the user and ends live-event subscriptions, so that callers can start
 * such work and leave it.
 */
#include "presentation/quorvane_session/device_management/device_assignments/assignment_tasks.h"

#include "application/light_management/event_management/event_management_cubit.h"
#include "presentation/utils/errors/failure_content.h"

namespace ui {

void showFailureIn(QWidget* context, const std::exception_ptr& failure)
{
    if (context)
        FailureContent::showSnackBar(context, failure);
}

QCoro::Task<> unsubscribeAllOf(std::shared_ptr<app::EventManagementCubit> events)
{
    // The by-value shared pointer keeps the cubit alive across this await.
    auto ending = events->unsubscribeAll();
    co_await std::move(ending);
}

} // namespace ui
