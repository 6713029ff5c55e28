#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>

namespace app {
class EventManagementCubit;
}

namespace ui {

// The snack bar with the failure over the window of `context`; nothing without a context.
void showFailureIn(QWidget* context, const std::exception_ptr& failure);

// Awaits a write started for a page or sheet; a failure is shown in the snack bar while `context` is
// still there. Answers whether the write went through.
template <typename Context, typename T>
QCoro::Task<bool> showingFailure(QPointer<Context> context, QCoro::Task<T> write)
{
    std::exception_ptr failure;
    try {
        co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        showFailureIn(context.data(), failure);
    co_return !failure;
}

// Ends every live-event subscription of `events`, which stays alive until they are ended.
QCoro::Task<> unsubscribeAllOf(std::shared_ptr<app::EventManagementCubit> events);

} // namespace ui
