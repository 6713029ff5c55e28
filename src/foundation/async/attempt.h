#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <variant>

namespace foundation {

// A task's value, or what it threw. Lets a coroutine decide about a failure after the await instead of in
// a catch block around it (awaiting inside a catch-and-rethrow crashed on g++ 12).
template <typename T> struct Attempt
{
    std::optional<T> value;
    std::exception_ptr error;

    bool failed() const { return error != nullptr; }
};

template <typename T> QCoro::Task<Attempt<T>> attempt(QCoro::Task<T> task)
{
    Attempt<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

QCoro::Task<Attempt<std::monostate>> attempt(QCoro::Task<> task);

} // namespace foundation
