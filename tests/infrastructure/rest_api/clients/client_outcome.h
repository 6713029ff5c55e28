/*
 * Turns the outcome of a client coroutine into one line of text, so that tests compare strings
 * whatever the result type. textOf awaits the client's task and hands its value to a describeValue
 * overload, while an exception passes through it into the TaskOutcome of the run. describe then
 * chooses between the value's text and kindOf, which names the exception.
 */
#pragma once

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/migration/migration_require_information.h"
#include "domain/quorvane_system/quorvane_connection/connection_error_exception.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "support/run_task.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

// One text for what a client operation gave or threw, so a table row can name it.
namespace test {

// Quoted, so that a table can tell the empty text from any other result.
inline QString describeValue(const QString& value)
{
    return u'"' + value + u'"';
}

inline QString describeValue(domain::MigrationRequireInformation value)
{
    switch (value) {
    case domain::MigrationRequireInformation::noMigrationRequired:
        return QStringLiteral("noMigrationRequired");
    case domain::MigrationRequireInformation::migrationRequired:
        return QStringLiteral("migrationRequired");
    case domain::MigrationRequireInformation::migrationRequiredForBasicLightingTimeInterval:
        return QStringLiteral("migrationRequiredForBasicLightingTimeInterval");
    }
    // Reached only by a value outside the enumerators above, as the switch has no default.
    return QStringLiteral("?");
}

template <typename T> QString describeValue(const T& record)
{
    return dto::toText(record);
}

// Each element goes through describeValue again, so texts in a list keep their quotes: a and b
// give ["a", "b"], and an empty list gives [].
template <typename T> QString describeValue(const QList<T>& records)
{
    QStringList texts;
    for (const T& record : records)
        texts.append(describeValue(record));
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

template <typename T> QCoro::Task<QString> textOf(QCoro::Task<T> task)
{
    const T value = co_await std::move(task);
    co_return describeValue(value);
}

// Without a value to describe, an end without an exception reads as done.
inline QCoro::Task<QString> textOf(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return QStringLiteral("done");
}

inline QString kindOf(const std::exception_ptr& error)
{
    // std::exception has to come last: nlohmann's type_error derives from it and would otherwise
    // read as "other". Both JSON type errors share one text, so a row need not know which reader
    // threw.
    try {
        std::rethrow_exception(error);
    } catch (const domain::DomainErrorException& thrown) {
        return QStringLiteral("DomainErrorException(%1)").arg(domain::toText(thrown.error()));
    } catch (const domain::ConnectionErrorException& thrown) {
        return QStringLiteral("ConnectionErrorException(%1)").arg(domain::toText(thrown.error()));
    } catch (const nlohmann::json::type_error&) {
        return QStringLiteral("type error");
    } catch (const dto::JsonTypeError&) {
        return QStringLiteral("type error");
    } catch (const std::exception& thrown) {
        return QStringLiteral("other: ") + QString::fromUtf8(thrown.what());
    }
}

inline QString describe(const TaskOutcome<QString>& outcome)
{
    if (outcome.threw())
        return kindOf(outcome.error);
    // An outcome with neither an exception nor a value gets a word of its own, so no optional is
    // read while empty.
    return outcome.value.value_or(QStringLiteral("unfinished"));
}

} // namespace test
