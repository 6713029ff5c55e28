#pragma once

#include "foundation/async/fire_and_forget.h"
#include "foundation/streams/stream.h"
#include "misc/listeners.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <type_traits>
#include <utility>

namespace foundation {

namespace detail {

// Wraps a callback so that, when it is a coroutine, it runs without being waited for: consecutive
// elements are then handled concurrently, and what the coroutine throws is logged.
template <typename Value, typename Callback> auto withoutWaiting(Callback callback)
{
    return [callback = std::move(callback)](const Value& value) {
        if constexpr (std::is_same_v<std::invoke_result_t<const Callback&, const Value&>, QCoro::Task<>>)
            fireAndForget(callback(value));
        else
            callback(value);
    };
}

// Keeps `subscription` in `bag`: disposing the bag cancels it.
inline void keepIn(Listeners& bag, StreamSubscription subscription)
{
    auto kept = std::make_shared<StreamSubscription>(std::move(subscription));
    bag.addDisposeHandler(DisposeHandler([kept] { kept->cancel(); }));
}

} // namespace detail

// Subscribes `onData` (plain or coroutine) to `stream`; disposing `bag` cancels the subscription.
template <typename T, typename OnData>
void listenToStream(Listeners& bag, const Stream<T>& stream, OnData onData)
{
    detail::keepIn(bag, stream.listen(detail::withoutWaiting<T>(std::move(onData))));
}

} // namespace foundation
