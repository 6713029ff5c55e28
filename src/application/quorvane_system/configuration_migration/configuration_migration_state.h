#pragma once

#include "domain/quorvane_system/migration/migration_require_information.h"

#include <QString>

#include <variant>

namespace app {

// Whether the controller's configuration needs a one-time migration before the dashboard opens.
class ConfigurationMigrationState
{
public:
    struct CheckNotYetStarted
    {
        friend bool operator==(const CheckNotYetStarted&, const CheckNotYetStarted&) = default;
    };
    struct Checking
    {
        friend bool operator==(const Checking&, const Checking&) = default;
    };
    // Never carries `noMigrationRequired`.
    struct Required
    {
        domain::MigrationRequireInformation migrationInformation
            = domain::MigrationRequireInformation::migrationRequired;

        friend bool operator==(const Required&, const Required&) = default;
    };
    struct NotRequired
    {
        friend bool operator==(const NotRequired&, const NotRequired&) = default;
    };
    using Variant = std::variant<CheckNotYetStarted, Checking, Required, NotRequired>;

    ConfigurationMigrationState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const ConfigurationMigrationState&, const ConfigurationMigrationState&) = default;

private:
    Variant m_value;
};

} // namespace app
