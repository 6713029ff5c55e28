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
// A plain value has no last value at first, so its first value is always reported; a value that may be
// absent (std::optional) starts with an absent last value, which counts as seen.
template <typename Value, bool startsReported>
struct ValueObserver {
    std::function<void(const Value&)> onChange;
    Value last {};
    bool seen = startsReported;
    Listeners ownBag;

    void take(Value selected)
    {
        if (seen && selected == last)
            return;
        seen = true;
        last = std::move(selected);
        onChange(last);
    }
};

template <typename Value, bool startsReported, typename Notifier, typename Selector, typename OnChange>
void observeValue(Listeners& bag, Notifier& notifier, Selector selector, OnChange onChange)
{
    using Observer = ValueObserver<Value, startsReported>;
    auto observer = std::make_shared<Observer>();
    observer->onChange = std::move(onChange);
    std::weak_ptr<Observer> weak = observer;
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
    detail::observeValue<Value, false>(bag, notifier, std::move(selector), std::move(onChange));
}

// The same for a selected value that may be absent: the last value starts absent, so an absent first
// value is not reported and the first present one is; a later change back to absent is reported.
template <typename Notifier, typename Selector, typename OnChange>
void listenToNullableValue(Listeners& bag, Notifier& notifier, Selector selector, OnChange onChange)
{
    using Value = std::decay_t<std::invoke_result_t<Selector&, decltype(notifier.value())>>;
    static_assert(std::is_same_v<Value, std::optional<typename Value::value_type>>,
        "the selector of listenToNullableValue returns a std::optional");
    detail::observeValue<Value, true>(bag, notifier, std::move(selector), std::move(onChange));
}

} // namespace foundation
