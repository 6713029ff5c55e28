#pragma once

#include "foundation/async/attempt.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace infra {

// Runs `function(args...)` on a pool thread; the arguments are copied into the worker. What it threw
// travels as it was thrown, so the awaiting coroutine sees the worker's own error type.
template <typename F, typename... Args>
QFuture<foundation::Attempt<std::invoke_result_t<F, Args...>>> runInWorker(F function, Args... args)
{
    using T = std::invoke_result_t<F, Args...>;
    return QtConcurrent::run([function, args...]() {
        foundation::Attempt<T> outcome;
        try {
            outcome.value.emplace(std::invoke(function, args...));
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}

// Waits for the worker without blocking the event loop; rethrows what it threw. The outcome is moved out
// of the future, not copied: a large one would otherwise be copied, and the original freed, on this thread.
template <typename T> QCoro::Task<T> awaitWorker(QFuture<foundation::Attempt<T>> future)
{
    co_await QFuture<void>(future);
    foundation::Attempt<T> outcome = future.takeResult();
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

} // namespace infra
