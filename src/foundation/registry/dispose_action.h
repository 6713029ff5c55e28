#pragma once

#include <QCoro/QCoroTask>

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace foundation {

// What a scope does with an object it built when the scope is dropped: a plain call, or a coroutine
// that the drop awaits before it disposes the next object.
template <typename T> class DisposeAction
{
public:
    using Erased = std::function<QCoro::Task<>(std::shared_ptr<void>)>;

    DisposeAction() = default;

    // Implicit, so that registrations take a plain lambda.
    template <std::invocable<std::shared_ptr<T>> F> DisposeAction(F action)
    {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, std::shared_ptr<T>>, QCoro::Task<>>) {
            m_action = std::move(action);
        } else {
            m_action = [action = std::move(action)](
                           std::shared_ptr<T> object) { return callNow(action, std::move(object)); };
        }
    }

    // The action over the registry's untyped object, which is known to be a T.
    Erased erased() const
    {
        if (!m_action)
            return {};
        return [action = m_action](std::shared_ptr<void> object) {
            return action(std::static_pointer_cast<T>(std::move(object)));
        };
    }

private:
    template <typename F> static QCoro::Task<> callNow(F action, std::shared_ptr<T> object)
    {
        action(std::move(object));
        co_return;
    }

    std::function<QCoro::Task<>(std::shared_ptr<T>)> m_action;
};

} // namespace foundation
