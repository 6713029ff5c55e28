#pragma once

#include <coroutine>
#include <deque>
#include <memory>

namespace foundation::detail {

enum class LockKind { read, write };

// The line of an asynchronous lock: readers share, a writer is alone, and nobody passes anyone who queued
// earlier (a waiting writer holds back the readers behind it). A place in the line is taken when enter() is
// called, not when the caller first suspends, so two requests made in one synchronous step are served in
// call order.
class LockQueue
{
public:
    struct Ticket
    {
        LockKind kind = LockKind::write;
        bool granted = false;
        std::coroutine_handle<> waiter;
    };

    // Grants at once when the lock is free for `kind` and nobody waits; else queues the ticket.
    std::shared_ptr<Ticket> enter(LockKind kind);
    // Gives back one hold of `kind` and grants the waiters at the head of the line that may now run.
    void release(LockKind kind);

    bool isLocked() const { return m_readers > 0 || m_writer; }
    bool isWriteLocked() const { return m_writer; }

private:
    bool mayEnter(LockKind kind) const;
    void grant(Ticket& ticket);
    void grantWaiting();

    int m_readers = 0;
    bool m_writer = false;
    std::deque<std::shared_ptr<Ticket>> m_waiting;
};

// Suspends until the ticket is granted; a granted waiter resumes through the posted-call queue.
class TicketAwaiter
{
public:
    explicit TicketAwaiter(std::shared_ptr<LockQueue::Ticket> ticket)
        : m_ticket(std::move(ticket))
    {
    }
    bool await_ready() const noexcept { return m_ticket->granted; }
    void await_suspend(std::coroutine_handle<> waiter) const noexcept { m_ticket->waiter = waiter; }
    void await_resume() const noexcept { }

private:
    std::shared_ptr<LockQueue::Ticket> m_ticket;
};

} // namespace foundation::detail
