/*
 * Awaits the given work and turns an exception from it into a snack bar and a false result, so
 * callers get a bool instead of a throw.
 */
#include "presentation/scenes/schedules/failure_reporting.h"

#include "presentation/utils/errors/failure_content.h"

namespace ui {

QCoro::Task<bool> FailureReporting::run(QPointer<QWidget> context, Work work)
{
    std::exception_ptr failure;
    try {
        auto writing = work();
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    // The widget may be gone by the time the work ends; the failure then shows in the result
    // alone.
    if (failure && context)
        FailureContent::showSnackBar(context, failure);
    co_return !failure;
}

} // namespace ui
