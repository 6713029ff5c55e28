#pragma once

#include "foundation/async/async_read_write_mutex.h"

namespace foundation {

// An asynchronous lock for coroutines on the UI thread: one holder at a time, served strictly in call order
// (the place in the line is taken by the call to lock(), not by the first suspension). Not re-entrant.
//   auto guard = co_await mutex.lock();
//   co_await mutex.protect([this] { return doWork(); });
class AsyncMutex
{
public:
    [[nodiscard]] QCoro::Task<AsyncLockGuard> lock() { return m_lock.lockWrite(); }

    // Runs the coroutine function `fn` (a callable returning a QCoro::Task) under the lock and releases it
    // however `fn` ends; the result or exception of `fn` is passed on.
    template <typename Fn> auto protect(Fn fn) { return m_lock.protectWrite(std::move(fn)); }

    bool isLocked() const { return m_lock.isLocked(); }

private:
    AsyncReadWriteMutex m_lock;
};

} // namespace foundation
