#pragma once

#include "misc/listeners.h"
#include "misc/state_listeners.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace foundation {

namespace detail {

// Follows one selected value of a holder's state and reports it only when it differs from the last one.
template <typename Value> struct ValueObserver
{
    std::function<void(const Value&)> onChange;
    std::optional<Value> last;
    Listeners ownBag;

    void take(Value selected)
    {
        if (last && *last == selected)
            return;
        last = selected;
        onChange(selected);
    }
};

// `last` is what counts as selected before the first state: nothing for a plain value, so its first value
// is always reported; "absent" for a value that may be absent.
template <typename Value, typename Notifier, typename Selector, typename OnChange>
void observeValue(
    Listeners& bag, Notifier& notifier, Selector selector, OnChange onChange, std::optional<Value> last)
{
    auto observer = std::make_shared<ValueObserver<Value>>();
    observer->onChange = std::move(onChange);
    observer->last = std::move(last);
    std::weak_ptr<ValueObserver<Value>> weak = observer;
    auto onState = [weak, selector = std::move(selector)](const auto& state) {
        if (auto alive = weak.lock())
            alive->take(selector(state));
    };
    listenToState(observer->ownBag, notifier, std::move(onState));
    bag.addDisposeHandler(DisposeHandler([observer] { observer->ownBag.dispose(); }));
}

} // namespace detail

// Calls `onChange` with `selector(state)` at once and then whenever the selected value differs (by ==) from
// the one selected last. Disposing `bag` ends the observation.
template <typename Notifier, typename Selector, typename OnChange>
void listenToValue(Listeners& bag, Notifier& notifier, Selector selector, OnChange onChange)
{
    using Value = std::decay_t<std::invoke_result_t<Selector&, decltype(notifier.value())>>;
    detail::observeValue<Value>(bag, notifier, std::move(selector), std::move(onChange), std::nullopt);
}

// The same for a selected value that may be absent: the last value starts absent, so an absent first
// value is not reported and the first present one is; a later change back to absent is reported.
template <typename Notifier, typename Selector, typename OnChange>
void listenToNullableValue(Listeners& bag, Notifier& notifier, Selector selector, OnChange onChange)
{
    using Value = std::decay_t<std::invoke_result_t<Selector&, decltype(notifier.value())>>;
    static_assert(std::is_same_v<Value, std::optional<typename Value::value_type>>,
        "the selector of listenToNullableValue returns a std::optional");
    detail::observeValue<Value>(
        bag, notifier, std::move(selector), std::move(onChange), std::optional<Value>(std::in_place));
}

} // namespace foundation
