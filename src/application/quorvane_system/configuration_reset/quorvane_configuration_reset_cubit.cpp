#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_cubit.h"

#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_service.h"
#include "foundation/async/attempt.h"

#include <QPointer>

namespace app {
namespace {

QCoro::Task<> reset(std::shared_ptr<domain::QuorvaneManagementService> service, QString password)
{
    const domain::Password checked(password);
    co_await service->resetQuorvaneToFactorySettings(checked.text());
}

// A wrong length or a refused reset; anything else goes on to the caller.
QuorvaneConfigurationResetState failureOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const domain::InputError& error) {
        return QuorvaneConfigurationResetState(
            QuorvaneConfigurationResetState::PasswordValidationFailure { error });
    } catch (const domain::DomainErrorException& error) {
        return QuorvaneConfigurationResetState(
            QuorvaneConfigurationResetState::PasswordValidationFailure { error });
    }
}

} // namespace

QuorvaneConfigurationResetCubit::QuorvaneConfigurationResetCubit(
    std::shared_ptr<domain::QuorvaneManagementService> service)
    : Cubit(QuorvaneConfigurationResetState(QuorvaneConfigurationResetState::Initial {}))
    , m_service(std::move(service))
{
}

QCoro::Task<> QuorvaneConfigurationResetCubit::resetQuorvane(QString password)
{
    emit(QuorvaneConfigurationResetState(QuorvaneConfigurationResetState::PasswordValidating {}));
    QPointer self(this);
    auto resetting = foundation::attempt(reset(m_service, std::move(password)));
    const auto outcome = co_await std::move(resetting);
    if (self)
        emit(outcome.failed()
                ? failureOf(outcome.error)
                : QuorvaneConfigurationResetState(QuorvaneConfigurationResetState::Executed {}));
}

} // namespace app
