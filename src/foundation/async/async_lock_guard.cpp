#include "foundation/async/async_lock_guard.h"

namespace foundation {

AsyncLockGuard::AsyncLockGuard(std::shared_ptr<detail::LockQueue> queue, detail::LockKind kind)
    : m_queue(std::move(queue))
    , m_kind(kind)
{
}

AsyncLockGuard::~AsyncLockGuard()
{
    unlock();
}

AsyncLockGuard::AsyncLockGuard(AsyncLockGuard&& other) noexcept
    : m_queue(std::move(other.m_queue))
    , m_kind(other.m_kind)
{
}

AsyncLockGuard& AsyncLockGuard::operator=(AsyncLockGuard&& other) noexcept
{
    if (this != &other) {
        unlock();
        m_queue = std::move(other.m_queue);
        m_kind = other.m_kind;
    }
    return *this;
}

void AsyncLockGuard::unlock()
{
    if (auto queue = std::move(m_queue))
        queue->release(m_kind);
}

} // namespace foundation
