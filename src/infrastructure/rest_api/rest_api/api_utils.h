#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/free_in_worker.h"
#include "infrastructure/light_management/dxf_import/worker_outcome.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/record/read_errors.h"
#include "infrastructure/rest_model/om_response.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace infra {

class CommunicationMonitor;

// The checks every controller client applies to an answer (the status tables are StatusCodes).
// An answer that cannot be decoded (not JSON, not an object, a missing or mistyped value, an enum value
// outside its table) fails as DomainErrorException(wrongObjectType), logged once without secrets.
class ApiUtils
{
public:
    // The log section of the clients and their answer checks.
    static inline const QString logSection = QStringLiteral("restApi");

    explicit ApiUtils(std::shared_ptr<CommunicationMonitor> monitor);

    static bool isResponseSuccessful(const OmResponse& response);
    // Throws DomainErrorException with the status's error unless the status is 200 to 299.
    static void checkResponseWithoutData(const OmResponse& response);
    // The "sid" of a successful answer with a body.
    static QString checkResponseWithSid(const OmResponse& response);
    // The text of "sid" / "resourceId" in a JSON object body; "" when absent or null.
    static QString sidFromBody(const QString& body);
    static QString pruneBodyToID(const QString& body);
    // The new object's id of a creation answer; an answer without one is no creation a later path could
    // use: DomainErrorException(wrongObjectType).
    static QString createdId(const QString& id);

    // The reader's record of a successful answer.
    template <typename Reader>
    auto handleJsonResponse(Reader reader, const OmResponse& response, bool hideBodyInLog = false) const
    {
        checkResponseWithoutData(response);
        try {
            return reader(decodeObject(response.body));
        } catch (const dto::JsonTypeError&) {
            throwUndecodable(response.body, hideBodyInLog);
        } catch (const dto::JsonFormatError&) {
            throwUndecodable(response.body, hideBodyInLog);
        } catch (const dto::EnumArgumentError&) {
            throwUndecodable(response.body, hideBodyInLog);
        }
    }

    // The JSON object of a successful answer.
    dto::Json handleJsonMapResponse(const OmResponse& response) const;
    // The new object's id of a successful creation answer; no text "resourceId", or an empty one, fails as
    // DomainErrorException(wrongObjectType).
    QString handleCreationResponse(const OmResponse& response) const;

    // The reader's record of a successful answer, decoded and read in a worker thread, so a large answer
    // never holds up the UI thread; an answer it cannot read is reported as by handleJsonResponse.
    template <typename T>
    QCoro::Task<T> handleJsonResponseInWorker(
        std::function<T(const dto::Json&)> reader, OmResponse response) const
    {
        checkResponseWithoutData(response);
        auto reading = awaitDecoding(
            runInWorker(&ApiUtils::decodeAndRead<T>, reader, response.body), m_monitor, response.body);
        co_return co_await std::move(reading);
    }

    // The JSON object of a successful answer, decoded in a worker thread and handed over without a copy.
    QCoro::Task<dto::Json> handleJsonMapResponseInWorker(OmResponse response) const;

    // `function` applied to the body of a successful answer; what it throws passes through.
    template <typename Function> auto handleResponse(Function function, const OmResponse& response) const
    {
        checkResponseWithoutData(response);
        return function(response.body);
    }

private:
    template <typename T> static T decodeAndRead(std::function<T(const dto::Json&)> reader, QString body)
    {
        dto::Json decoded = decodeObject(body);
        T record = reader(decoded);
        // Freeing a large answer's tree takes about as long as reading its record: the record is handed over
        // at once.
        foundation::freeInWorker(std::move(decoded));
        return record;
    }
    // The worker's record; what it could not decode is reported as by handleJsonResponse.
    template <typename T>
    static QCoro::Task<T> awaitDecoding(
        QFuture<foundation::Attempt<T>> decoding, std::shared_ptr<CommunicationMonitor> monitor, QString body)
    {
        auto reading = foundation::attempt(awaitWorker(std::move(decoding)));
        foundation::Attempt<T> outcome = co_await std::move(reading);
        if (!outcome.failed())
            co_return std::move(*outcome.value);
        try {
            std::rethrow_exception(outcome.error);
        } catch (const dto::JsonTypeError&) {
        } catch (const dto::JsonFormatError&) {
        } catch (const dto::EnumArgumentError&) {
        }
        reportUndecodable(monitor, body, false);
    }
    static dto::Json decodeObject(const QString& body);
    [[noreturn]] static void reportUndecodable(
        const std::shared_ptr<CommunicationMonitor>& monitor, const QString& body, bool hideBodyInLog);
    static QString extract(const QString& body, const char* key);
    [[noreturn]] void throwUndecodable(const QString& body, bool hideBodyInLog) const;

    std::shared_ptr<CommunicationMonitor> m_monitor;
};

} // namespace infra
