#pragma once

#include "foundation/async/lock_queue.h"

#include <memory>

namespace foundation {

// Holds one grant of an AsyncMutex or AsyncReadWriteMutex and gives it back when destroyed or unlocked.
// It keeps the lock's line alive, so it may outlive the mutex object.
class AsyncLockGuard
{
public:
    AsyncLockGuard() = default;
    AsyncLockGuard(std::shared_ptr<detail::LockQueue> queue, detail::LockKind kind);
    ~AsyncLockGuard();
    AsyncLockGuard(AsyncLockGuard&& other) noexcept;
    AsyncLockGuard& operator=(AsyncLockGuard&& other) noexcept;
    AsyncLockGuard(const AsyncLockGuard&) = delete;
    AsyncLockGuard& operator=(const AsyncLockGuard&) = delete;

    bool ownsLock() const { return m_queue != nullptr; }
    void unlock();

private:
    std::shared_ptr<detail::LockQueue> m_queue;
    detail::LockKind m_kind = detail::LockKind::write;
};

} // namespace foundation
