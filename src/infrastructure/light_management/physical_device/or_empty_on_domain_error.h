#pragma once

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "misc/logger.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace infra {

// The task's value; when it fails with a DomainErrorException, one line "Error <failure> thrown in <owner>"
// and an empty T instead. Other failures reach the caller.
template <typename T> QCoro::Task<T> orEmptyOnDomainError(QCoro::Task<T> task, QString owner)
{
    auto attempted = foundation::attempt(std::move(task));
    foundation::Attempt<T> outcome = co_await std::move(attempted);
    if (!outcome.failed())
        co_return std::move(*outcome.value);
    try {
        std::rethrow_exception(outcome.error);
    } catch (const domain::DomainErrorException&) {
        foundation::log(QStringLiteral("Error ") + foundation::exceptionText(outcome.error)
            + QStringLiteral(" thrown in ") + owner);
    }
    co_return T {};
}

} // namespace infra
