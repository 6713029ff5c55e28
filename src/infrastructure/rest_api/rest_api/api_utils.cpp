/*
 * Turns controller answers into values or domain errors. Methods that take a whole response check
 * its status first, so a refused answer fails with the error of its status before its body is
 * decoded. The body is then decoded to a JSON object, which is either handed to a reader or
 * searched for one text key. On the reader paths, a body that cannot be read ends in
 * reportUndecodable, which logs it, counts it on the monitor and throws.
 */
#include "infrastructure/rest_api/rest_api/api_utils.h"

#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "infrastructure/rest_api/dto/responses/resource_id_response.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "infrastructure/rest_api/rest_caller/log_redaction.h"
#include "infrastructure/rest_api/rest_caller/status_codes.h"
#include "infrastructure/rest_api/rest_caller/utf8_conversion.h"
#include "misc/logger.h"

namespace infra {

ApiUtils::ApiUtils(std::shared_ptr<CommunicationMonitor> monitor)
    : m_monitor(std::move(monitor))
{
}

bool ApiUtils::isResponseSuccessful(const OmResponse& response)
{
    return StatusCodes::isSuccess(response.statusCode);
}

void ApiUtils::checkResponseWithoutData(const OmResponse& response)
{
    if (!isResponseSuccessful(response))
        throw domain::DomainErrorException(StatusCodes::domainError(response.statusCode));
}

QString ApiUtils::checkResponseWithSid(const OmResponse& response)
{
    if (!isResponseSuccessful(response) || response.body.isEmpty())
        throw domain::DomainErrorException(StatusCodes::domainError(response.statusCode));
    return sidFromBody(response.body);
}

QString ApiUtils::sidFromBody(const QString& body)
{
    return extract(body, "sid");
}

QString ApiUtils::pruneBodyToID(const QString& body)
{
    return extract(body, "resourceId");
}

QString ApiUtils::createdId(const QString& id)
{
    if (id.isEmpty())
        throw domain::DomainErrorException(domain::DomainError::wrongObjectType);
    return id;
}

QString ApiUtils::handleCreationResponse(const OmResponse& response) const
{
    // An answer that decodes but has an empty id is refused by createdId, outside the decoding
    // report, so it is neither logged nor counted as a parsing error.
    return createdId(handleJsonResponse(&dto::fromJson<dto::ResourceIdResponse>, response).resourceId);
}

dto::Json ApiUtils::handleJsonMapResponse(const OmResponse& response) const
{
    // The reader gives the object back as it is, which lets this path share the status check and
    // failure report of handleJsonResponse.
    return handleJsonResponse([](dto::Json object) { return object; }, response);
}

QCoro::Task<dto::Json> ApiUtils::handleJsonMapResponseInWorker(OmResponse response) const
{
    checkResponseWithoutData(response);
    // The body goes in twice: the worker decodes one, and awaitDecoding keeps the other to report
    // it if decoding fails.
    auto reading
        = awaitDecoding(runInWorker(&ApiUtils::decodeObject, response.body), m_monitor, response.body);
    co_return co_await std::move(reading);
}

dto::Json ApiUtils::decodeObject(const QString& body)
{
    // The bytes need a named variable because the string_view below only points into them and must
    // stay valid while decodeJson runs.
    const QByteArray utf8 = utf8_conversion::encode(body);
    dto::Json decoded = dto::decodeJson(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    // Valid JSON such as [1] or 5 is refused here, since the callers look values up by key.
    if (!decoded.is_object())
        throw dto::JsonTypeError("the answer is not a JSON object");
    return decoded;
}

QString ApiUtils::extract(const QString& body, const char* key)
{
    const dto::Json object = decodeObject(body);
    const auto found = object.find(key);
    // With key "sid", {} and {"sid": null} both give "", while {"sid": 5} throws below.
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw dto::JsonTypeError(std::string("\"") + key + "\" is not a text");
    return QString::fromStdString(found->get<std::string>());
}

void ApiUtils::throwUndecodable(const QString& body, bool hideBodyInLog) const
{
    reportUndecodable(m_monitor, body, hideBodyInLog);
}

void ApiUtils::reportUndecodable(
    const std::shared_ptr<CommunicationMonitor>& monitor, const QString& body, bool hideBodyInLog)
{
    // A hidden body leaves only its length in the log: 120 characters appear as "<120
    // characters>".
    const QString shown = hideBodyInLog ? QStringLiteral("<%1 characters>").arg(body.size())
                                        : log_redaction::redactBody(body);
    foundation::log(QStringLiteral("Rest Api could not read the answer: ") + shown,
        foundation::LogLevel::exception, logSection);
    // The monitor must not be null. Logging and counting have to come before the throw, which is
    // also what keeps the [[noreturn]] promise that callers rely on when they return nothing
    // afterwards.
    monitor->addParsingError();
    throw domain::DomainErrorException(domain::DomainError::wrongObjectType);
}

} // namespace infra
