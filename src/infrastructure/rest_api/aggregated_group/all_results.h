#pragma once

#include "foundation/async/attempt.h"
#include "foundation/async/time_slice.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <exception>
#include <type_traits>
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

// Starts `start(item)` for each item, in order, and hands the started tasks back. A read answered from a
// filled cache ends as it starts: hundreds started in one go ran as one stretch of the UI thread, so the
// starts give way once the time slice is used up.
template <typename Item, typename Start>
auto startEach(QList<Item> items, Start start)
    -> QCoro::Task<std::vector<std::invoke_result_t<Start&, const Item&>>>
{
    foundation::TimeSlice slice;
    std::vector<std::invoke_result_t<Start&, const Item&>> started;
    started.reserve(std::size_t(items.size()));
    for (const Item& item : items) {
        started.push_back(start(item));
        co_await slice.pause();
    }
    co_return started;
}

} // namespace infra
