#include "infrastructure/rest_api/rest_api/system_rest_api.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/connection_error_exception.h"
#include "infrastructure/rest_api/rest_api/client_requests.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"
#include "misc/json_map_extensions.h"
#include "misc/logger.h"
#include "misc/string_extensions.h"

namespace infra {
namespace {

using namespace std::chrono_literals;

const QString usersPath = QStringLiteral("rest/system/users");

// Decided by the status before any other check: a refused login is not a technical error, and an
// unreachable controller is not a wrong password.
void checkCredentialsAnswer(const OmResponse& response)
{
    switch (response.statusCode) {
    case 401:
    case 403:
        throw domain::ConnectionErrorException(domain::ConnectionError::wrongPassword);
    case 408:
    case 522:
        throw domain::ConnectionErrorException(domain::ConnectionError::notFound);
    default:
        ApiUtils::checkResponseWithoutData(response);
    }
}

QCoro::Task<> credentialsRequest(
    std::shared_ptr<IRestCaller> caller, RequestType type, QString path, RequestOptions options)
{
    auto request = caller->request(type, path, options);
    const OmResponse response = co_await std::move(request);
    checkCredentialsAnswer(response);
}

// A user who may not read the location still gets one: the sun times are then computed for 0, 0.
dto::Location locationOf(const ApiUtils& utils, const OmResponse& response)
{
    try {
        return utils.handleJsonResponse(&dto::fromJson<dto::Location>, response);
    } catch (const domain::DomainErrorException& error) {
        if (error.error() != domain::DomainError::insufficientRights)
            throw;
        return dto::Location {};
    }
}

QCoro::Task<dto::Location> readLocation(std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> utils)
{
    RequestOptions options;
    options.codesIgnoredByMonitoring.insert(401);
    auto request = caller->request(RequestType::get, QStringLiteral("rest/system/location"), options);
    const OmResponse response = co_await std::move(request);
    co_return locationOf(*utils, response);
}

QString decodeHostName(const QString& body)
{
    return foundation::getString(foundation::toJson(body), "hostname");
}

QCoro::Task<QString> readHostname(std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> utils)
{
    auto request = caller->request(RequestType::get, QStringLiteral("rest/system/hostname"));
    const OmResponse response = co_await std::move(request);
    co_return utils->handleResponse(&decodeHostName, response);
}

RequestOptions secretBody(const dto::Json& body)
{
    RequestOptions options;
    options.body = client_requests::jsonText(body);
    options.hideBodyInLog = true;
    return options;
}

} // namespace

SystemRestApi::SystemRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils)
    : m_restCaller(std::move(restCaller))
    , m_apiUtils(std::move(apiUtils))
{
}

QCoro::Task<> SystemRestApi::login()
{
    return credentialsRequest(m_restCaller, RequestType::get, QStringLiteral("rest"), {});
}

QCoro::Task<dto::UserList> SystemRestApi::getUserList()
{
    return client_requests::record<dto::UserList>(m_restCaller, m_apiUtils, usersPath);
}

QCoro::Task<dto::User> SystemRestApi::getUser(QString userName)
{
    return client_requests::record<dto::User>(m_restCaller, m_apiUtils, rest_uri::userUri(userName));
}

QCoro::Task<> SystemRestApi::createUser(QString userName, QString password)
{
    const dto::Json body = { { "username", userName.toStdString() }, { "password", password.toStdString() } };
    return client_requests::withoutData(m_restCaller, RequestType::post, usersPath, secretBody(body));
}

QCoro::Task<> SystemRestApi::deleteUser(QString userName)
{
    return client_requests::withoutData(m_restCaller, RequestType::delete_, rest_uri::userUri(userName));
}

QCoro::Task<> SystemRestApi::changeUserPassword(QString userName, QString oldPassword, QString newPassword)
{
    const dto::Json body
        = { { "password", { { "old", oldPassword.toStdString() }, { "new", newPassword.toStdString() } } } };
    return credentialsRequest(m_restCaller, RequestType::put, rest_uri::userUri(userName), secretBody(body));
}

QCoro::Task<dto::SystemInformation> SystemRestApi::getSystemInformation()
{
    return client_requests::record<dto::SystemInformation>(
        m_restCaller, m_apiUtils, QStringLiteral("rest/system"));
}

QCoro::Task<dto::ZeroConf> SystemRestApi::getZeroConf()
{
    return client_requests::record<dto::ZeroConf>(
        m_restCaller, m_apiUtils, QStringLiteral("rest/system/network/zeroconf"));
}

QCoro::Task<> SystemRestApi::putSystemTime(QString dateTime, std::optional<QString> timeZone)
{
    dto::Json body = { { "currentDateTime", dateTime.toStdString() } };
    if (timeZone)
        body["timeZone"] = timeZone->toStdString();
    return put(QStringLiteral("rest/system/clock"), body);
}

QCoro::Task<QString> SystemRestApi::getHostname()
{
    return readHostname(m_restCaller, m_apiUtils);
}

QCoro::Task<> SystemRestApi::putHostname(QString hostname)
{
    return put(QStringLiteral("rest/system/hostname"), { { "hostname", hostname.toStdString() } });
}

QCoro::Task<dto::Location> SystemRestApi::getLocation()
{
    return readLocation(m_restCaller, m_apiUtils);
}

QCoro::Task<> SystemRestApi::putLocation(dto::Json location)
{
    return put(QStringLiteral("rest/system/location"), location);
}

QCoro::Task<dto::OtaUpdate> SystemRestApi::getOtaUpdate(bool increasedTimeout)
{
    RequestOptions options;
    options.requestTimeout = increasedTimeout ? 8s : 3s;
    options.secondRequestTimeout = *options.requestTimeout;
    return client_requests::record<dto::OtaUpdate>(
        m_restCaller, m_apiUtils, QStringLiteral("rest/system/otaupdate"), options);
}

QCoro::Task<> SystemRestApi::putOtaUpdate(dto::OtaUpdate update)
{
    return put(QStringLiteral("rest/system/otaupdate"), update.toJsonForUpdate());
}

QCoro::Task<dto::SessionDto> SystemRestApi::getSession()
{
    return client_requests::record<dto::SessionDto>(
        m_restCaller, m_apiUtils, QStringLiteral("rest/system/session"));
}

QCoro::Task<> SystemRestApi::putPersistentSaving(bool persistentSaving)
{
    return put(QStringLiteral("rest/system/session"), dto::toJson(dto::SessionDto { persistentSaving }));
}

QCoro::Task<> SystemRestApi::rebootQuorvane()
{
    foundation::log(QStringLiteral("Quorvane system will now be rebooted."), foundation::LogLevel::warning);
    return client_requests::withoutData(
        m_restCaller, RequestType::post, QStringLiteral("rest/system/power?reboot"));
}

QCoro::Task<> SystemRestApi::resetQuorvaneToFactorySettings()
{
    foundation::log(QStringLiteral("Quorvane system will now be reset."), foundation::LogLevel::warning);
    return put(QStringLiteral("rest/system/reset"), { { "fullSystemReset", true } });
}

QCoro::Task<> SystemRestApi::put(QString path, const dto::Json& body)
{
    RequestOptions options;
    options.body = client_requests::jsonText(body);
    return client_requests::withoutData(m_restCaller, RequestType::put, path, options);
}

} // namespace infra
