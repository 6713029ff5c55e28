#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace infra {

// What a worker thread produced: its value, or what it threw. The exception travels as it was thrown,
// so the awaiting coroutine sees the worker's own error type.
template <typename T> struct WorkerOutcome
{
    std::optional<T> value;
    std::exception_ptr error;
};

// Runs `function(args...)` on a pool thread; the arguments are copied into the worker.
template <typename F, typename... Args>
QFuture<WorkerOutcome<std::invoke_result_t<F, Args...>>> runInWorker(F function, Args... args)
{
    using T = std::invoke_result_t<F, Args...>;
    return QtConcurrent::run([function, args...]() {
        WorkerOutcome<T> outcome;
        try {
            outcome.value.emplace(std::invoke(function, args...));
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}

// Waits for the worker without blocking the event loop; rethrows what it threw.
template <typename T> QCoro::Task<T> awaitWorker(QFuture<WorkerOutcome<T>> future)
{
    WorkerOutcome<T> outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

} // namespace infra
