/*
 * Turns the account and firmware questions into requests of the OAuth2 caller and its answers into
 * records. The login and client methods pass straight through; the others build an address from
 * the settings and give it, with the caller, to a static coroutine that does not need this object
 * any more. They differ in how they treat failure: the user status turns it into no value and the
 * ping into false, while the logout and the firmware version let it out. A client has to be
 * created at the caller before any of these requests can succeed.
 */
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"

#include "domain/om_solo_connection/om_solo_exception.h"
#include "infrastructure/ombrix_solo/dto/rest_user_status.h"
#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "misc/logger.h"

#include <stdexcept>

namespace infra {
namespace {

using foundation::LogLevel;

constexpr int statusOk = 200;
constexpr int statusNotFound = 404;
constexpr int statusForbidden = 403;

const QString cloudApiCommunicationSection = QStringLiteral("communication");

// Throws when the status names no user, which readUserStatus turns into no details. The three
// values are placed by position, so their order has to match the fields of OmSoloUserDetails.
dto::OmSoloUserDetails detailsOf(const QString& body)
{
    const auto status = dto::fromJson<dto::RestUserStatus>(dto::decodeJson(body.toStdString()));
    if (!status.user)
        throw std::runtime_error("the user status names no user");
    return { status.user->firstname, status.user->lastname, status.user->email };
}

// The body is a single JSON text and not an object: "2.4.1" with its quotes gives the version
// 2.4.1. A null gives a record without a version, and a bare number such as 2 throws.
dto::RestFirmwareVersion firmwareVersionOf(const QString& body)
{
    const dto::Json json = dto::decodeJson(body.toStdString());
    if (json.is_null())
        return {};
    if (!json.is_string())
        throw std::runtime_error("the firmware version is not a JSON text");
    return { QString::fromStdString(json.get<std::string>()) };
}

} // namespace

RestOmbrixSoloApi::RestOmbrixSoloApi(std::shared_ptr<OAuth2Caller> caller, CloudSettings settings)
    : m_caller(std::move(caller))
    , m_settings(std::move(settings))
{
}

QUrl RestOmbrixSoloApi::getAuthorizationUri()
{
    return m_caller->getAuthorizationUri();
}

bool RestOmbrixSoloApi::answersPendingLogin(const QUrl& redirect) const
{
    return m_caller->answersPendingLogin(redirect);
}

QCoro::Task<> RestOmbrixSoloApi::extractAuthCodeAndLogin(QString redirect)
{
    return m_caller->extractAuthCodeAndLogin(std::move(redirect));
}

dto::OAuthTokens RestOmbrixSoloApi::getAccessAndRefreshToken() const
{
    return m_caller->getAccessAndRefreshToken();
}

void RestOmbrixSoloApi::createClientWithoutTokens()
{
    m_caller->createClientWithoutTokens();
}

QCoro::Task<> RestOmbrixSoloApi::createClientWithTokens(dto::OAuthTokens tokens)
{
    return m_caller->createClientWithTokens(std::move(tokens));
}

QString RestOmbrixSoloApi::userStatusAddress() const
{
    return m_settings.portalBaseAddress + QStringLiteral("/api/v1/user/status");
}

QCoro::Task<std::optional<dto::OmSoloUserDetails>> RestOmbrixSoloApi::getUserStatus()
{
    return readUserStatus(m_caller, userStatusAddress());
}

// Never lets a standard exception out: a failed request, a body that does not decode and a status
// without a user all end in the handler below and give no details.
QCoro::Task<std::optional<dto::OmSoloUserDetails>> RestOmbrixSoloApi::readUserStatus(
    std::shared_ptr<OAuth2Caller> caller, QString address)
{
    std::optional<dto::OmSoloUserDetails> details;
    try {
        auto requesting = caller->request(RequestType::get, address);
        const OmResponse response = co_await std::move(requesting);
        if (response.statusCode != statusOk) {
            foundation::log(QStringLiteral("OAuth2 Client: Invalid request."), LogLevel::info,
                cloudApiCommunicationSection);
            co_return std::nullopt;
        }
        details = detailsOf(response.body);
    } catch (const std::exception&) {
        foundation::log(QStringLiteral("OAuth2 Client: No connection to OmbrixSOLO."), LogLevel::info,
            cloudApiCommunicationSection);
    }
    co_return details;
}

QCoro::Task<bool> RestOmbrixSoloApi::pingOmSoloPortal()
{
    return ping(m_caller, userStatusAddress());
}

QCoro::Task<bool> RestOmbrixSoloApi::ping(std::shared_ptr<OAuth2Caller> caller, QString address)
{
    // Kept outside the try block so that the status can be judged after it.
    std::optional<OmResponse> response;
    try {
        auto requesting = caller->request(RequestType::get, address);
        response = co_await std::move(requesting);
    } catch (const std::exception& error) {
        foundation::log(QStringLiteral("OAuth2 Client: No connection to OmbrixSOLO. Exception: ")
                + QString::fromUtf8(error.what()),
            LogLevel::info, cloudApiCommunicationSection);
        co_return false;
    }
    // Thrown after the handler above, so the need for a new login reaches the caller and does not
    // end as a plain false. Other refusals do: a 500 gives false, a 200 true.
    if (response->statusCode == statusForbidden)
        throw domain::OmSoloException(domain::OmSoloError::reLoginNecessary);
    co_return response->statusCode == statusOk;
}

QCoro::Task<> RestOmbrixSoloApi::logout()
{
    return logoutAt(m_caller, m_settings.accountSiteBaseAddress + QStringLiteral("/logout"));
}

// The status of the answer is not examined; only a request that throws counts as a failure.
QCoro::Task<> RestOmbrixSoloApi::logoutAt(std::shared_ptr<OAuth2Caller> caller, QString address)
{
    std::exception_ptr failure;
    try {
        auto requesting = caller->request(RequestType::get, address);
        co_await std::move(requesting);
    } catch (const std::exception& error) {
        foundation::log(QStringLiteral("OAuth2 RestCaller Error: ") + QString::fromUtf8(error.what()),
            LogLevel::exception, cloudApiCommunicationSection);
        // Kept and not thrown at once, because the client has to be deleted first.
        failure = std::current_exception();
    }
    // Runs on both paths, so no later request can go out with the old tokens even when the account
    // site was not reached.
    caller->deleteClient();
    if (failure)
        std::rethrow_exception(failure);
}

QString RestOmbrixSoloApi::firmwareVersionAddress(domain::FirmwareEdition edition) const
{
    // The unknown edition leaves the switch and ends at the throw, as does a value outside the
    // enumeration. There is no default, so a compiler can warn when a new edition is not handled
    // here.
    switch (edition) {
    case domain::FirmwareEdition::wifi:
        return m_settings.portalBaseAddress + QStringLiteral("/api/v1/orvo/firmware/version");
    case domain::FirmwareEdition::apex:
        return m_settings.portalBaseAddress + QStringLiteral("/api/v1/apex/firmware/version");
    case domain::FirmwareEdition::unknown:
        break;
    }
    throw std::invalid_argument("the portal has no firmware of an unknown line");
}

QCoro::Task<dto::RestFirmwareVersion> RestOmbrixSoloApi::getWifiFirmwareVersion(
    domain::FirmwareEdition edition)
{
    // The address is built before the coroutine starts, so an unknown edition throws from this
    // call itself and not out of the task.
    return readFirmwareVersion(m_caller, firmwareVersionAddress(edition));
}

QCoro::Task<dto::RestFirmwareVersion> RestOmbrixSoloApi::readFirmwareVersion(
    std::shared_ptr<OAuth2Caller> caller, QString address)
{
    auto requesting = caller->request(RequestType::get, address);
    const OmResponse response = co_await std::move(requesting);
    // Not found: the portal offers nothing for the line. Any other refusal is a failed check.
    if (response.statusCode == statusNotFound)
        co_return dto::RestFirmwareVersion {};
    if (response.statusCode != statusOk)
        throw std::runtime_error("the portal refused the firmware version request");
    co_return firmwareVersionOf(response.body);
}

QCoro::Task<> RestOmbrixSoloApi::downloadFirmware(
    domain::FirmwareEdition edition, QString archivePath, DownloadCallbacks callbacks)
{
    // The archive lies below the version address: the apex line gives
    // /api/v1/apex/firmware/version/download. An unknown edition throws here at once, before
    // anything is requested or a file touched.
    return m_caller->downloadFromEndPoint(firmwareVersionAddress(edition) + QStringLiteral("/download"),
        std::move(archivePath), std::move(callbacks));
}

void RestOmbrixSoloApi::cancelCurrentDownload()
{
    m_caller->cancelCurrentDownload();
}

} // namespace infra
