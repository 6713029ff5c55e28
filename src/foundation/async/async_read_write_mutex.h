#pragma once

#include "foundation/async/async_lock_guard.h"
#include "foundation/async/lock_queue.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <type_traits>

namespace foundation {

namespace detail {

QCoro::Task<AsyncLockGuard> acquireLock(std::shared_ptr<LockQueue> queue, LockKind kind);

// Awaits the grant (requested by the caller before this starts), then runs `fn` under it; the guard is
// released however `fn` ends.
template <typename Fn, typename Result = typename std::invoke_result_t<Fn&>::value_type>
QCoro::Task<Result> runLocked(QCoro::Task<AsyncLockGuard> lock, Fn fn)
{
    auto guard = co_await std::move(lock);
    if constexpr (std::is_void_v<Result>)
        co_await fn();
    else
        co_return co_await fn();
}

} // namespace detail

// An asynchronous read-write lock for coroutines on the UI thread: any number of readers together, a writer
// alone. Requests are served in call order; a writer that queued before later readers goes first, so
// writers never starve. Not re-entrant: a holder that asks again waits for itself.
class AsyncReadWriteMutex
{
public:
    AsyncReadWriteMutex();

    // The place in the line is taken by the call itself; awaiting the task waits for the grant.
    [[nodiscard]] QCoro::Task<AsyncLockGuard> lockRead();
    [[nodiscard]] QCoro::Task<AsyncLockGuard> lockWrite();

    // Runs the coroutine function `fn` (a callable returning a QCoro::Task) under a read or write hold.
    template <typename Fn> auto protectRead(Fn fn) { return detail::runLocked(lockRead(), std::move(fn)); }
    template <typename Fn> auto protectWrite(Fn fn) { return detail::runLocked(lockWrite(), std::move(fn)); }

    bool isLocked() const;
    bool isWriteLocked() const;

private:
    std::shared_ptr<detail::LockQueue> m_queue;
};

} // namespace foundation
