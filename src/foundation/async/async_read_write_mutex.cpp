#include "foundation/async/async_read_write_mutex.h"

namespace foundation {

namespace detail {

QCoro::Task<AsyncLockGuard> acquireLock(std::shared_ptr<LockQueue> queue, LockKind kind)
{
    auto ticket = queue->enter(kind);
    co_await TicketAwaiter(ticket);
    co_return AsyncLockGuard(std::move(queue), kind);
}

} // namespace detail

AsyncReadWriteMutex::AsyncReadWriteMutex()
    : m_queue(std::make_shared<detail::LockQueue>())
{
}

QCoro::Task<AsyncLockGuard> AsyncReadWriteMutex::lockRead()
{
    return detail::acquireLock(m_queue, detail::LockKind::read);
}

QCoro::Task<AsyncLockGuard> AsyncReadWriteMutex::lockWrite()
{
    return detail::acquireLock(m_queue, detail::LockKind::write);
}

bool AsyncReadWriteMutex::isLocked() const
{
    return m_queue->isLocked();
}

bool AsyncReadWriteMutex::isWriteLocked() const
{
    return m_queue->isWriteLocked();
}

} // namespace foundation
