#include "application/quorvane_system/configuration_migration/configuration_migration_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString variantText(const ConfigurationMigrationState::CheckNotYetStarted&)
{
    return QStringLiteral("ConfigurationMigrationState.checkNotYetStarted()");
}

QString variantText(const ConfigurationMigrationState::Checking&)
{
    return QStringLiteral("ConfigurationMigrationState.checking()");
}

QString variantText(const ConfigurationMigrationState::Required& state)
{
    return foundation::TextForm(QStringLiteral("ConfigurationMigrationState.required"))
        .field(QStringLiteral("migrationInformation"), state.migrationInformation)
        .toString();
}

QString variantText(const ConfigurationMigrationState::NotRequired&)
{
    return QStringLiteral("ConfigurationMigrationState.notRequired()");
}

} // namespace

ConfigurationMigrationState::ConfigurationMigrationState(Variant value)
    : m_value(std::move(value))
{
}

QString ConfigurationMigrationState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
