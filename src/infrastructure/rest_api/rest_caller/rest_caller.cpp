#include "infrastructure/rest_api/rest_caller/rest_caller.h"

#include "domain/quorvane_system/quorvane_connection/connection_constants.h"
#include "foundation/async/time_source.h"
#include "infrastructure/light_management/dxf_import/worker_outcome.h"
#include "infrastructure/quorvane_connection/untrusted_certificate_error.h"
#include "infrastructure/rest_api/rest_caller/backup_download.h"
#include "infrastructure/rest_api/rest_caller/log_redaction.h"
#include "infrastructure/rest_api/rest_caller/transport_errors.h"
#include "infrastructure/rest_api/rest_caller/utf8_conversion.h"
#include "misc/logger.h"

#include <QNetworkReply>

namespace infra {
namespace {

using namespace std::chrono_literals;
using foundation::LogLevel;
using foundation::TimeSource;

// A controller that took the request and never answers must not keep the lock.
constexpr auto answerHeadersBound = 30s;
// Bounds reading a whole answer (the whole configuration is the largest).
constexpr auto answerBodyBound = 120s;
constexpr int noAnswerStatus = 408;
constexpr qsizetype decodeInWorkerFrom = 256 * 1024;
// Bounds a whole backup transfer beyond the client's own bound on a stalled transfer.
constexpr auto backupTransferBound = 10min;
constexpr int backupSuccessStatus = 200;

const QString communicationSection = QStringLiteral("rest_communication");
const QString callerSection = QStringLiteral("restCaller");
const QString backupArchivePath = QStringLiteral("rest/system/backup/archive");

std::shared_ptr<QNetworkReply> holdReply(QNetworkReply* reply)
{
    return { reply, [](QNetworkReply* held) { held->deleteLater(); } };
}

std::string utf8Text(const QString& message)
{
    return message.toStdString();
}

TryFailure failureOf(const QNetworkReply& reply, bool requestSent)
{
    if (const auto refusal = HttpClient::refusal(reply)) {
        UntrustedCertificateError untrusted(refusal->host, refusal->fingerprint, refusal->pinnedFingerprint);
        if (!refusal->pinnedFingerprint)
            return { std::nullopt, std::move(untrusted) };
        return {
            TransportError(TransportError::Kind::tlsHandshake,
                utf8Text(
                    QStringLiteral("the certificate of %1 differs from the pinned one").arg(refusal->host)),
                false),
            std::move(untrusted)
        };
    }
    // Qt names this one "Unknown error": it is a write whose connection closed before the answer, which
    // Qt would otherwise have sent once more.
    if (reply.error() == QNetworkReply::ContentReSendError)
        return { TransportError(TransportError::Kind::connection,
                     "the connection closed before the answer; the write is not sent again", true),
            std::nullopt };
    const auto kind = reply.error() == QNetworkReply::SslHandshakeFailedError
        ? TransportError::Kind::tlsHandshake
        : TransportError::Kind::connection;
    return { TransportError(kind, utf8Text(reply.errorString()), requestSent), std::nullopt };
}

qsizetype sizeOf(const QList<QByteArray>& pieces)
{
    qsizetype size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    return size;
}

QString decodeUtf8(const QByteArray& bytes)
{
    std::optional<QString> decoded = utf8_conversion::decode(bytes);
    if (!decoded)
        throw AnswerBodyError("the answer's body is not valid UTF-8");
    return std::move(*decoded);
}

QString decodePieces(const QList<QByteArray>& pieces)
{
    QByteArray joined;
    joined.reserve(sizeOf(pieces));
    for (const QByteArray& piece : pieces)
        joined.append(piece);
    return decodeUtf8(joined);
}

// A large body is decoded in a worker thread; for a small one the trip to a worker costs more than it saves.
QCoro::Task<QString> decodeBody(QList<QByteArray> pieces)
{
    if (sizeOf(pieces) < decodeInWorkerFrom)
        co_return decodePieces(pieces);
    auto decoding = awaitWorker(runInWorker(&decodePieces, pieces));
    co_return co_await std::move(decoding);
}

std::optional<int> changeCounterOf(const QNetworkReply& reply)
{
    if (!reply.hasRawHeader("changecounter"))
        return std::nullopt;
    bool ok = false;
    const int counter = reply.rawHeader("changecounter").trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(counter) : std::nullopt;
}

std::optional<QString> lastChangedByOf(const QNetworkReply& reply)
{
    if (!reply.hasRawHeader("lastchangeby"))
        return std::nullopt;
    return QString::fromUtf8(reply.rawHeader("lastchangeby"));
}

// How a log line shows the body: not at all when there is none or it is hidden.
QString logSuffixOf(const RequestOptions& options, const QByteArray& body)
{
    if (body.isEmpty() || options.hideBodyInLog)
        return {};
    const QString shown = options.utf8Body.isEmpty() ? log_redaction::redactBody(options.body)
                                                     : log_redaction::redactBody(options.utf8Body);
    return QStringLiteral(" body: ") + shown + u' ';
}

QString shownUrl(const QUrl& url)
{
    return log_redaction::hideSignature(url.toString(QUrl::FullyEncoded));
}

void logAnswer(RequestType type, const QUrl& url, const QString& logSuffix, int statusCode, int tryNumber)
{
    const QString head = tryNumber == 1
        ? QStringLiteral("Quorvane App 2.0 request - Type: ")
        : QStringLiteral("Quorvane App 2.0 request try %1: - Type: ").arg(tryNumber);
    foundation::log(head + toText(type) + QStringLiteral(": ") + shownUrl(url) + logSuffix
            + QStringLiteral("\n Answer code: ") + QString::number(statusCode),
        std::nullopt, communicationSection);
}

void logFailedTry(RequestType type, const QUrl& url, const QString& logSuffix, int tryNumber,
    const std::exception& error, bool tls)
{
    const QString what = QString::fromUtf8(error.what());
    if (tls) {
        foundation::log(QStringLiteral("Error: ") + what
                + QStringLiteral(". Http client got no valid override for bad certificate callback."),
            LogLevel::exception, callerSection);
        return;
    }
    foundation::log(QStringLiteral("Rest caller catch exception on try %1: ").arg(tryNumber) + what
            + QStringLiteral("\nWhile requesting ") + toText(type) + QStringLiteral(": ") + shownUrl(url)
            + logSuffix,
        LogLevel::warning, callerSection);
}

QString failureText(const TryFailure& failed)
{
    if (failed.untrusted)
        return QString::fromUtf8(failed.untrusted->what());
    return failed.failure ? QString::fromUtf8(failed.failure->what()) : QString();
}

// The status of the answer, or how the try failed. Nothing is thrown across the waits.
struct Opening
{
    int statusCode = 0;
    TryFailure failed;

    bool answered() const { return !failed.failure && !failed.untrusted; }
};

// Waits until the request went out (bounded by `openingBound`) and its answer's headers came (bounded too).
QCoro::Task<Opening> awaitHeaders(std::shared_ptr<QNetworkReply> reply, std::shared_ptr<ReplyWatcher> watcher,
    std::chrono::milliseconds openingBound)
{
    const bool opened
        = co_await watcher->waitFor(ReplyWatcher::Phase::sent, TimeSource::scaled(openingBound));
    if (!opened) {
        reply->abort();
        co_return Opening { 0,
            { TransportError(TransportError::Kind::timeout,
                  utf8Text(
                      QStringLiteral("opening the request took longer than %1 ms").arg(openingBound.count())),
                  watcher->requestWentOut()),
                std::nullopt } };
    }
    const bool answered
        = co_await watcher->waitFor(ReplyWatcher::Phase::headers, TimeSource::scaled(answerHeadersBound));
    if (!answered) {
        reply->abort();
        co_return Opening { 0,
            { TransportError(TransportError::Kind::timeout, "no answer after the request was sent", true),
                std::nullopt } };
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return Opening { 0, failureOf(*reply, watcher->requestWentOut()) };
    co_return Opening { status.toInt(), {} };
}

// A backup transfer goes on only after a 200 answer; anything else is logged with `failed` in front.
bool isBackupSuccess(const Opening& opening, const QString& failed)
{
    if (!opening.answered()) {
        foundation::log(failed + failureText(opening.failed));
        return false;
    }
    if (opening.statusCode != backupSuccessStatus) {
        foundation::log(failed);
        return false;
    }
    return true;
}

// Tells the monitor that a write's try ended, however it ended.
class WriteRegistration
{
public:
    explicit WriteRegistration(std::shared_ptr<CommunicationMonitor> monitor)
        : m_monitor(std::move(monitor))
    {
        if (m_monitor)
            m_monitor->registerWritingRequest();
    }
    ~WriteRegistration()
    {
        if (m_monitor)
            m_monitor->registerAnswer();
    }
    WriteRegistration(const WriteRegistration&) = delete;
    WriteRegistration& operator=(const WriteRegistration&) = delete;

private:
    std::shared_ptr<CommunicationMonitor> m_monitor;
};

} // namespace

RestCaller::RestCaller(
    std::shared_ptr<HttpClientProvider> clientProvider, std::shared_ptr<CommunicationMonitor> monitor)
    : m_address(domain::IP(domain::ConnectionConstants::kDefaultIP.toString()))
    , m_clientProvider(std::move(clientProvider))
    , m_client(m_clientProvider->createHttpClient())
    , m_monitor(std::move(monitor))
{
}

RestCaller::~RestCaller() = default;

QCoro::Task<OmResponse> RestCaller::request(RequestType type, QString path, RequestOptions options)
{
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    auto guard = co_await m_lock.lock();
    if (!alive.alive())
        co_return OmResponse { QString(), noAnswerStatus };
    const Exchange exchange = makeExchange(type, path, options);
    std::optional<Answer> answer = co_await runTries(exchange, options);
    guard.unlock();
    if (!answer)
        co_return OmResponse { QString(), noAnswerStatus };
    const int statusCode = answer->statusCode;
    QString body = co_await readBody(std::move(*answer));
    co_return OmResponse { std::move(body), statusCode };
}

void RestCaller::updateConnectionParameters(const domain::QuorvaneAddress& address,
    const domain::Password& password, const domain::Username& userName)
{
    m_macItem.clear();
    m_controllerAnswered = false;
    m_address = address;
    const QString baseUrl = address.toUrl();
    resetClient();
    m_connection.emplace(Connection { baseUrl, RequestSigner(userName.text(), password.text()) });
}

domain::QuorvaneAddress RestCaller::currentAddress() const
{
    return m_address;
}

void RestCaller::setMacAddressFilter(const QString& filter)
{
    m_macItem = filter.isEmpty() ? QString() : QStringLiteral("macAdr=") + filter.toUpper();
}

void RestCaller::resetClient()
{
    // The old client lives on while exchanges under way hold it. The lock stays: requests queued on it
    // keep their order, and no two requests are ever in flight at once.
    m_client = m_clientProvider->createHttpClient();
}

RestCaller::Exchange RestCaller::makeExchange(
    RequestType type, const QString& path, const RequestOptions& options) const
{
    const QByteArray body = options.utf8Body.isEmpty() ? options.body.toUtf8() : options.utf8Body;
    const QUrl url = targetUrl(connection().signer.signedTarget(path, body, m_macItem));
    const QString logSuffix = logSuffixOf(options, body);
    return Exchange { type, url, body, logSuffix, !m_controllerAnswered };
}

QCoro::Task<std::optional<RestCaller::Answer>> RestCaller::runTries(Exchange exchange, RequestOptions options)
{
    const auto startClient = m_client;
    const auto provider = m_clientProvider;
    const auto monitor = m_monitor;
    const auto firstTryBound = m_firstTryBound;
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    auto client = startClient;
    // The three tries are written out: g++ 12 mishandles a coroutine frame that awaits inside a loop body
    // holding a non-trivial result.
    Answer answer
        = co_await sendTry(client, monitor, exchange, options.requestTimeout.value_or(firstTryBound));
    TryVerdict verdict = judgeTry(exchange, answer, 1);
    if (verdict == TryVerdict::tryAgain) {
        client = provider->createHttpClient();
        answer = co_await sendTry(client, monitor, exchange, options.secondRequestTimeout);
        verdict = judgeTry(exchange, answer, 2);
    }
    if (verdict == TryVerdict::tryAgain) {
        client = provider->createHttpClient();
        answer = co_await sendTry(client, monitor, exchange, options.secondRequestTimeout);
        verdict = judgeTry(exchange, answer, 3);
    }
    std::optional<Answer> answered;
    std::optional<UntrustedCertificateError> untrusted;
    if (verdict == TryVerdict::answered)
        answered = std::move(answer);
    else if (verdict == TryVerdict::untrusted)
        untrusted = answer.failed.untrusted;
    if (untrusted)
        throw *untrusted;
    if (!answered) {
        monitor->checkQuorvaneConfigInterrupted(
            exchange.type, noAnswerStatus, std::nullopt, std::nullopt, {});
        foundation::log(QStringLiteral("Rest call was not successful requesting:\n") + shownUrl(exchange.url)
                + exchange.logSuffix,
            std::nullopt, communicationSection);
        co_return std::nullopt;
    }
    if (alive.alive())
        m_controllerAnswered = true;
    if (client != startClient && alive.alive() && m_client == startClient)
        m_client = client;
    checkAnswer(*monitor, exchange, *answered, options.codesIgnoredByMonitoring);
    co_return answered;
}

RestCaller::TryVerdict RestCaller::judgeTry(const Exchange& exchange, const Answer& answer, int tryNumber)
{
    if (answer.failed.untrusted && (!answer.failed.failure || exchange.beforeFirstAnswer)) {
        logFailedTry(
            exchange.type, exchange.url, exchange.logSuffix, tryNumber, *answer.failed.untrusted, true);
        return TryVerdict::untrusted;
    }
    if (!answer.failed.failure) {
        logAnswer(exchange.type, exchange.url, exchange.logSuffix, answer.statusCode, tryNumber);
        return TryVerdict::answered;
    }
    const TransportError& failure = *answer.failed.failure;
    logFailedTry(exchange.type, exchange.url, exchange.logSuffix, tryNumber, failure,
        failure.kind() == TransportError::Kind::tlsHandshake);
    // A write that may have reached the controller is never sent twice.
    return failure.requestSent() && isWrite(exchange.type) ? TryVerdict::stop : TryVerdict::tryAgain;
}

QCoro::Task<RestCaller::Answer> RestCaller::sendTry(std::shared_ptr<HttpClient> client,
    std::shared_ptr<CommunicationMonitor> monitor, Exchange exchange, std::chrono::milliseconds openingBound)
{
    const HttpClient::Headers headers {
        { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8") },
        { QByteArrayLiteral("Content-Length"), QByteArray::number(exchange.body.size()) },
    };
    const WriteRegistration registration(isWrite(exchange.type) ? monitor : nullptr);
    Answer answer;
    answer.client = client;
    answer.reply = holdReply(client->send(httpMethod(exchange.type), exchange.url, exchange.body, headers));
    answer.watcher = std::make_shared<ReplyWatcher>(answer.reply.get());
    answer.body = std::make_shared<AnswerBody>(answer.reply.get());
    const Opening opening = co_await awaitHeaders(answer.reply, answer.watcher, openingBound);
    answer.statusCode = opening.statusCode;
    answer.failed = opening.failed;
    co_return answer;
}

QCoro::Task<QString> RestCaller::readBody(Answer answer)
{
    const bool complete = co_await answer.watcher->waitFor(
        ReplyWatcher::Phase::finished, TimeSource::scaled(answerBodyBound));
    if (!complete) {
        answer.reply->abort();
        throw AnswerBodyError("the answer's body did not arrive in time");
    }
    if (ReplyWatcher::isTransportFailure(answer.reply->error()))
        throw AnswerBodyError(utf8Text(QStringLiteral("the connection was lost while the answer was read: ")
            + answer.reply->errorString()));
    auto decoding = decodeBody(answer.body->take());
    co_return co_await std::move(decoding);
}

void RestCaller::checkAnswer(CommunicationMonitor& monitor, const Exchange& exchange, const Answer& answer,
    const QSet<int>& ignoredCodes)
{
    monitor.checkQuorvaneConfigInterrupted(exchange.type, answer.statusCode, changeCounterOf(*answer.reply),
        lastChangedByOf(*answer.reply), ignoredCodes);
}

QCoro::Task<std::shared_ptr<BackupDownload>> RestCaller::downloadBackup(QString path)
{
    const QString failed = QStringLiteral("Failed to download backup ");
    const std::optional<QUrl> url = backupUrl(path, {}, failed);
    if (!url)
        co_return std::shared_ptr<BackupDownload>();
    const auto client = m_clientProvider->createDownloadClient();
    const auto reply = holdReply(client->send(QByteArrayLiteral("GET"), *url, {}, {}));
    const auto watcher = std::make_shared<ReplyWatcher>(reply.get());
    const Opening opening = co_await awaitHeaders(reply, watcher, backupTransferBound);
    if (!opening.answered()) {
        foundation::log(failed + failureText(opening.failed));
        co_return std::shared_ptr<BackupDownload>();
    }
    if (opening.statusCode != backupSuccessStatus)
        foundation::log(failed);
    co_return std::make_shared<BackupDownload>(
        client, reply, watcher, TimeSource::scaled(backupTransferBound));
}

QCoro::Task<bool> RestCaller::uploadBackup(QByteArray archive)
{
    const QString failed = QStringLiteral("Failed to upload backup ");
    const std::optional<QUrl> url = backupUrl(backupArchivePath, archive, failed);
    if (!url)
        co_return false;
    const HttpClient::Headers headers {
        { QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/octet-stream") },
        { QByteArrayLiteral("Content-Length"), QByteArray::number(archive.size()) },
    };
    const auto client = m_clientProvider->createDownloadClient();
    const auto reply = holdReply(client->send(QByteArrayLiteral("POST"), *url, archive, headers));
    const auto watcher = std::make_shared<ReplyWatcher>(reply.get());
    const Opening opening = co_await awaitHeaders(reply, watcher, backupTransferBound);
    if (!isBackupSuccess(opening, failed))
        co_return false;
    co_return true;
}

std::optional<QUrl> RestCaller::backupUrl(
    const QString& path, const QByteArray& body, const QString& failureLog) const
{
    try {
        return targetUrl(connection().signer.signedTarget(path, body, QString()));
    } catch (const std::exception& error) {
        foundation::log(failureLog + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

const RestCaller::Connection& RestCaller::connection() const
{
    if (!m_connection)
        throw NotConnectedError();
    return *m_connection;
}

QUrl RestCaller::targetUrl(const QString& target) const
{
    const QString text = connection().baseUrl + target;
    const QUrl url(text, QUrl::StrictMode);
    // What is signed must be exactly what goes on the wire: a path the URL parser would change is refused.
    if (!url.isValid() || url.toString(QUrl::FullyEncoded) != text)
        throw InvalidUriError("the request path does not form a valid URI");
    return url;
}

} // namespace infra
