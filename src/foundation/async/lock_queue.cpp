#include "foundation/async/lock_queue.h"

#include "foundation/async/post_call.h"

namespace foundation::detail {

std::shared_ptr<LockQueue::Ticket> LockQueue::enter(LockKind kind)
{
    auto ticket = std::make_shared<Ticket>();
    ticket->kind = kind;
    if (m_waiting.empty() && mayEnter(kind))
        grant(*ticket);
    else
        m_waiting.push_back(ticket);
    return ticket;
}

void LockQueue::release(LockKind kind)
{
    if (kind == LockKind::write)
        m_writer = false;
    else
        --m_readers;
    grantWaiting();
}

bool LockQueue::mayEnter(LockKind kind) const
{
    return kind == LockKind::read ? !m_writer : !m_writer && m_readers == 0;
}

void LockQueue::grant(Ticket& ticket)
{
    if (ticket.kind == LockKind::write)
        m_writer = true;
    else
        ++m_readers;
    ticket.granted = true;
    // The hold passes to the waiter now, so a request made before it resumes still queues behind it.
    if (ticket.waiter)
        postCall([waiter = ticket.waiter] { waiter.resume(); });
}

void LockQueue::grantWaiting()
{
    while (!m_waiting.empty() && mayEnter(m_waiting.front()->kind)) {
        auto ticket = std::move(m_waiting.front());
        m_waiting.pop_front();
        grant(*ticket);
    }
}

} // namespace foundation::detail
