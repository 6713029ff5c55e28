#pragma once

#include "foundation/async/exception_text.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace foundation {

namespace detail {

void logDetachedFailure(const QString& what, const QString& error);

// Awaits the detached task so that what it throws ends here instead of vanishing or reaching the loop.
template <typename T> QCoro::Task<> awaitDetached(QCoro::Task<T> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logDetachedFailure(what, currentExceptionText());
    }
}

} // namespace detail

// Runs a task "without waiting for it". The task has already started (QCoro tasks run eagerly up to their
// first suspension); this keeps it alive to its end and logs an escaping exception at level `exception`,
// naming `what` when given. A result value is dropped. This is the only sanctioned way to detach a task.
template <typename T> void fireAndForget(QCoro::Task<T> task, QString what = {})
{
    detail::awaitDetached<T>(std::move(task), std::move(what));
}

} // namespace foundation
