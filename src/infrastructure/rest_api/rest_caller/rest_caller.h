#pragma once

#include "foundation/async/async_mutex.h"
#include "foundation/async/lifetime_token.h"
#include "infrastructure/quorvane_connection/http_client_provider.h"
#include "infrastructure/rest_api/rest_caller/answer_body.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"
#include "infrastructure/rest_api/rest_caller/reply_watcher.h"
#include "infrastructure/rest_api/rest_caller/request_signer.h"
#include "infrastructure/rest_api/rest_caller/transport_errors.h"

#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkReply;

namespace infra {

// Sends every controller request: signed once, serialised by one FIFO lock (taken at the call), up to three
// tries bounded in their opening, every answer logged and handed to the communication monitor. Nothing is
// sent before updateConnectionParameters gave an address and credentials.
class RestCaller : public IRestCaller
{
public:
    static constexpr std::chrono::milliseconds defaultFirstTryBound = std::chrono::seconds(8);

    RestCaller(
        std::shared_ptr<HttpClientProvider> clientProvider, std::shared_ptr<CommunicationMonitor> monitor);
    ~RestCaller() override;
    RestCaller(const RestCaller&) = delete;
    RestCaller& operator=(const RestCaller&) = delete;

    QCoro::Task<OmResponse> request(RequestType type, QString path, RequestOptions options = {}) override;
    void updateConnectionParameters(const domain::QuorvaneAddress& address, const domain::Password& password,
        const domain::Username& userName) override;
    domain::QuorvaneAddress currentAddress() const override;
    void setMacAddressFilter(const QString& filter) override;
    void resetClient() override;
    QCoro::Task<std::shared_ptr<BackupDownload>> downloadBackup(QString path) override;
    QCoro::Task<bool> uploadBackup(QByteArray archive) override;
    // Bounds the opening of a first try that names no bound of its own (defaultFirstTryBound until set).
    void setFirstTryBound(std::chrono::milliseconds bound) { m_firstTryBound = bound; }

private:
    struct Connection
    {
        QString baseUrl;
        RequestSigner signer;
    };
    // One try's answer with its headers, or how it failed; the client is kept alive while the reply lives.
    struct Answer
    {
        std::shared_ptr<HttpClient> client;
        std::shared_ptr<QNetworkReply> reply;
        std::shared_ptr<ReplyWatcher> watcher;
        std::shared_ptr<AnswerBody> body;
        int statusCode = 0;
        TryFailure failed;
    };
    struct Exchange
    {
        RequestType type;
        QUrl url;
        QByteArray body;
        QString logSuffix;
        // No request to this controller has been answered yet: a changed certificate ends it at once.
        bool beforeFirstAnswer;
    };

    enum class TryVerdict { answered, tryAgain, stop, untrusted };

    Exchange makeExchange(RequestType type, const QString& path, const RequestOptions& options) const;
    QCoro::Task<std::optional<Answer>> runTries(Exchange exchange, RequestOptions options);
    static QCoro::Task<Answer> sendTry(std::shared_ptr<HttpClient> client,
        std::shared_ptr<CommunicationMonitor> monitor, Exchange exchange,
        std::chrono::milliseconds openingBound);
    static QCoro::Task<QString> readBody(Answer answer);
    // Logs how the try ended and tells what comes next.
    static TryVerdict judgeTry(const Exchange& exchange, const Answer& answer, int tryNumber);
    static void checkAnswer(CommunicationMonitor& monitor, const Exchange& exchange, const Answer& answer,
        const QSet<int>& ignoredCodes);

    // The signed URL of a backup transfer, or none (logged with `failureLog`) when it cannot be made.
    std::optional<QUrl> backupUrl(
        const QString& path, const QByteArray& body, const QString& failureLog) const;
    const Connection& connection() const;
    QUrl targetUrl(const QString& target) const;

    std::optional<Connection> m_connection;
    domain::QuorvaneAddress m_address;
    QString m_macItem;
    // Since the last connection parameters. Until then a certificate other than the pinned one ends a
    // request at its first handshake (the login learns of it); later it is a failed request like others.
    bool m_controllerAnswered = false;
    std::shared_ptr<HttpClientProvider> m_clientProvider;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<CommunicationMonitor> m_monitor;
    std::chrono::milliseconds m_firstTryBound = defaultFirstTryBound;
    foundation::AsyncMutex m_lock;
    // Coroutines that outlive the caller see it expired and touch nothing of it.
    foundation::LifetimeToken m_lifetime;
};

} // namespace infra
