#pragma once

#include "foundation/async/attempt.h"
#include "foundation/async/time_slice.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <exception>
#include <vector>

namespace infra {

// The results of tasks that were all started before this call, in their order. Every task is awaited to
// its end, so none is left running unobserved; then the first failure, if any, is passed on. Hundreds of
// results from filled caches take long enough to give the event loop its turn in between.
template <typename T> QCoro::Task<QList<T>> allResults(std::vector<QCoro::Task<T>> tasks)
{
    foundation::TimeSlice slice;
    QList<T> results;
    std::exception_ptr firstError;
    for (QCoro::Task<T>& task : tasks) {
        auto attempted = foundation::attempt(std::move(task));
        foundation::Attempt<T> outcome = co_await std::move(attempted);
        if (outcome.failed() && !firstError)
            firstError = outcome.error;
        else if (!outcome.failed())
            results.append(std::move(*outcome.value));
        co_await slice.pause();
    }
    if (firstError)
        std::rethrow_exception(firstError);
    co_return results;
}

} // namespace infra
