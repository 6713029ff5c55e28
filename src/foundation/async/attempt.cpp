#include "foundation/async/attempt.h"

namespace foundation {

QCoro::Task<Attempt<std::monostate>> attempt(QCoro::Task<> task)
{
    Attempt<std::monostate> outcome;
    try {
        co_await std::move(task);
        outcome.value = std::monostate {};
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

} // namespace foundation
