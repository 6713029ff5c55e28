#include "domain/quorvane_system/quorvane_management/quorvane_management_service.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_adapter.h"

namespace domain {
namespace {

bool isLoginPassword(const std::shared_ptr<QuorvaneConnectionAdapter>& connection, const QString& password)
{
    const std::shared_ptr<const Quorvane> quorvane = connection->connectedQuorvane();
    return quorvane && quorvane->password().text() == password;
}

// What failed on the way to the controller, as the screens tell it: a domain error stays what it is, any
// other failure is a technical one.
[[noreturn]] void rethrowAsDomainError(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DomainErrorException&) {
        throw;
    } catch (...) {
        throw DomainErrorException(DomainError::technicalError);
    }
}

QCoro::Task<> resetAndDisconnect(std::shared_ptr<QuorvaneConnectionAdapter> connection,
    std::shared_ptr<QuorvaneManagementAdapter> management, QString password)
{
    if (!isLoginPassword(connection, password))
        throw InputError({ .passwordError = InputErrorReason::wrong });
    std::exception_ptr failure;
    try {
        co_await management->resetQuorvaneToFactorySettings();
        co_await connection->disconnect();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        rethrowAsDomainError(failure);
}

} // namespace

QuorvaneManagementService::QuorvaneManagementService(
    std::shared_ptr<QuorvaneConnectionAdapter> connectionAdapter,
    std::shared_ptr<QuorvaneManagementAdapter> managementAdapter)
    : m_connectionAdapter(std::move(connectionAdapter))
    , m_managementAdapter(std::move(managementAdapter))
{
}

QCoro::Task<> QuorvaneManagementService::resetQuorvaneToFactorySettings(QString password)
{
    return resetAndDisconnect(m_connectionAdapter, m_managementAdapter, std::move(password));
}

} // namespace domain
