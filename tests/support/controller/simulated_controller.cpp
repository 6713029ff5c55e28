#include "support/controller/simulated_controller.h"

#include "support/controller/controller_backup.h"
#include "support/controller/http_connection.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace test {
namespace {

using Json = ResourceStore::Json;

const QString backupArchivePath = QStringLiteral("rest/system/backup/archive");
const QString backupPath = QStringLiteral("rest/system/backup");
// What a cut answer keeps of its body.
constexpr qsizetype cutBodyAfter = 100;

bool isSigningItem(const QString& item)
{
    return item.startsWith(u"username=") || item.startsWith(u"macAdr=") || item.startsWith(u"hmac=");
}

QString itemValue(const QStringList& items, QStringView name)
{
    for (const QString& item : items) {
        if (item.startsWith(name))
            return item.mid(name.size());
    }
    return {};
}

bool isWrite(const QByteArray& method)
{
    return method != "GET";
}

bool isSuccess(const SimulatedReply& reply)
{
    return reply.status >= 200 && reply.status <= 299;
}

} // namespace

SimulatedController::SimulatedController(
    const QHostAddress& address, const TestCertificate& certificate, quint16 port)
    : m_certificate(certificate.certificate)
    , m_key(certificate.key)
{
    addUser(QStringLiteral("administrator"), QStringLiteral("pandoret"));
    if (!listen(address, port))
        throw std::runtime_error("the simulated controller cannot listen on its address");
}

SimulatedController::~SimulatedController() = default;

void SimulatedController::addUser(const QString& name, const QString& password)
{
    m_passwords.insert(name, password);
}

std::optional<QString> SimulatedController::passwordOf(const QString& name) const
{
    const auto found = m_passwords.constFind(name);
    if (found == m_passwords.cend())
        return std::nullopt;
    return *found;
}

void SimulatedController::route(const QByteArray& method, const QString& pathPattern, Handler handler)
{
    m_routes.append(
        { method, QRegularExpression(QRegularExpression::anchoredPattern(pathPattern)), std::move(handler) });
}

void SimulatedController::routeFirst(const QByteArray& method, const QString& pathPattern, Handler handler)
{
    m_routes.prepend(
        { method, QRegularExpression(QRegularExpression::anchoredPattern(pathPattern)), std::move(handler) });
}

void SimulatedController::foreignChange(const QString& user)
{
    countChange(user);
}

void SimulatedController::countChange(const QString& user)
{
    ++m_changeCounter;
    m_lastChangeBy = user;
}

void SimulatedController::injectFault(Fault fault)
{
    m_injected.push_back({ fault, std::nullopt });
}

void SimulatedController::clearInjected()
{
    m_injected.clear();
    m_standingFailures.clear();
}

void SimulatedController::injectStatus(int status)
{
    injectReply({ status, {} });
}

void SimulatedController::failFirst(
    const QByteArray& method, const QString& pathPattern, int status, int times)
{
    for (int i = 0; i < times; ++i)
        addFailure(method, pathPattern, { std::nullopt, SimulatedReply { status, {} } });
}

int SimulatedController::mostOpenAtOnce(const QByteArray& method, const QString& path) const
{
    return m_mostOpen.value(QString::fromLatin1(method) + u' ' + path);
}

void SimulatedController::opened(const SimulatedRequest& request)
{
    const QString key = QString::fromLatin1(request.method) + u' ' + request.path;
    const int open = ++m_open[key];
    m_mostOpen[key] = std::max(m_mostOpen.value(key), open);
}

void SimulatedController::answered(const SimulatedRequest& request)
{
    --m_open[QString::fromLatin1(request.method) + u' ' + request.path];
}

void SimulatedController::failFirst(const QByteArray& method, const QString& pathPattern, Fault fault)
{
    addFailure(method, pathPattern, { fault, std::nullopt });
}

void SimulatedController::failEvery(const QByteArray& method, const QString& pathPattern, int status)
{
    m_standingFailures.append({ method, QRegularExpression(QRegularExpression::anchoredPattern(pathPattern)),
        { std::nullopt, SimulatedReply { status, {} } } });
}

void SimulatedController::addFailure(const QByteArray& method, const QString& pathPattern, Injected injected)
{
    m_failures.append({ method, QRegularExpression(QRegularExpression::anchoredPattern(pathPattern)),
        std::move(injected) });
}

SimulatedController::Injected SimulatedController::takeInjected(const SimulatedRequest& request)
{
    if (!m_injected.empty()) {
        Injected next = m_injected.front();
        m_injected.pop_front();
        return next;
    }
    for (qsizetype i = 0; i < m_failures.size(); ++i) {
        if (m_failures.at(i).fits(request))
            return m_failures.takeAt(i).injected;
    }
    for (const Failure& failure : std::as_const(m_standingFailures)) {
        if (failure.fits(request))
            return failure.injected;
    }
    return {};
}

void SimulatedController::injectReply(SimulatedReply reply)
{
    m_injected.push_back({ std::nullopt, std::move(reply) });
}

void SimulatedController::incomingConnection(qintptr descriptor)
{
    ++m_connectionCount;
    if (m_stallHandshake) {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        return;
    }
    auto* socket = new QSslSocket;
    socket->setSocketDescriptor(descriptor);
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    new HttpConnection(
        socket,
        [this](HttpConnection& connection, const HttpConnection::Raw& raw) {
            handle(connection, parse(raw.method, raw.target, raw.headers, raw.body));
        },
        this);
    socket->startServerEncryption();
}

SimulatedRequest SimulatedController::parse(const QByteArray& method, const QByteArray& target,
    const QHash<QByteArray, QByteArray>& headers, const QByteArray& body) const
{
    SimulatedRequest request;
    request.method = method;
    request.target = QString::fromUtf8(target.startsWith('/') ? target.mid(1) : target);
    request.headers = headers;
    request.body = body;
    request.receivedAtMs = QDateTime::currentMSecsSinceEpoch();

    const qsizetype question = request.target.indexOf(u'?');
    const QString base = question < 0 ? request.target : request.target.left(question);
    const QStringList items = question < 0 ? QStringList() : request.target.mid(question + 1).split(u'&');
    QStringList kept;
    for (const QString& item : items) {
        if (!isSigningItem(item))
            kept.append(item);
    }
    request.path = kept.isEmpty() ? base : base + u'?' + kept.join(u'&');
    request.user = itemValue(items, u"username=");
    request.macFilter = itemValue(items, u"macAdr=");

    const qsizetype signatureAt = request.target.lastIndexOf(u"&hmac=");
    const auto password = m_passwords.constFind(request.user);
    if (signatureAt >= 0 && password != m_passwords.cend()) {
        // Fed in two parts: a body of megabytes is not copied to be joined first.
        QMessageAuthenticationCode code(QCryptographicHash::Sha1, password->toUtf8());
        code.addData(request.target.left(signatureAt).toUtf8());
        code.addData(body);
        const QByteArray expected = code.result().toHex();
        request.signatureValid = request.target.mid(signatureAt + 6).toLatin1() == expected;
    }
    return request;
}

void SimulatedController::handle(HttpConnection& connection, const SimulatedRequest& request)
{
    m_requests.append(request);
    opened(request);
    Q_EMIT requestReceived();

    SimulatedReply reply { 401, {} };
    bool cut = false;
    if (request.signatureValid) {
        const Injected injected = takeInjected(request);
        cut = injected.fault == Fault::cutBody;
        if (endedByFault(connection, request, injected.fault))
            return;
        if (injected.fault == Fault::malformedUtf8)
            reply = { 200, QByteArrayLiteral("{\"name\": \"\xff\xfe\"}") };
        else if (injected.reply)
            reply = *injected.reply;
        else
            reply = dispatch(request.method, request.path, request.body, request);
        if (isWrite(request.method) && isSuccess(reply))
            countChange(request.user);
    }
    const auto headers = changeHeaders() + reply.headers;
    Q_EMIT requestAnswered(request, reply.status);
    if (cut) {
        answered(request);
        connection.answerCut(reply.status, reply.contentType, reply.body, headers,
            std::min(cutBodyAfter, reply.body.size() / 2));
        return;
    }
    if (m_answerDelay.count() <= 0) {
        answered(request);
        connection.answer(reply.status, reply.contentType, reply.body, headers);
        return;
    }
    QTimer::singleShot(m_answerDelay, &connection, [this, target = &connection, request, reply, headers] {
        answered(request);
        target->answer(reply.status, reply.contentType, reply.body, headers);
    });
}

bool SimulatedController::endedByFault(
    HttpConnection& connection, const SimulatedRequest& request, std::optional<Fault> fault)
{
    if (fault == Fault::neverAnswer)
        return true;
    if (fault == Fault::dropConnection) {
        connection.drop();
        return true;
    }
    if (fault == Fault::dropBody) {
        // A read gets the head it would have had, a write changes nothing; the body breaks off.
        const auto head = isWrite(request.method)
            ? QList<std::pair<QByteArray, QByteArray>>()
            : dispatch(request.method, request.path, request.body, request).headers;
        connection.answerTruncated(changeHeaders() + head);
        return true;
    }
    if (fault == Fault::appliedAnswerLost) {
        if (isWrite(request.method)
            && isSuccess(dispatch(request.method, request.path, request.body, request)))
            countChange(request.user);
        connection.drop();
        return true;
    }
    return false;
}

SimulatedReply SimulatedController::dispatch(
    const QByteArray& method, const QString& path, const QByteArray& body, const SimulatedRequest& request)
{
    for (const Route& candidate : m_routes) {
        if (candidate.method == method && candidate.path.match(path).hasMatch()) {
            SimulatedRequest routed = request;
            routed.method = method;
            routed.path = path;
            routed.body = body;
            return candidate.handler(routed);
        }
    }
    if (method == "POST" && path == u"rest")
        return serveBatch(request);
    if (path.startsWith(backupArchivePath))
        return serveBackup(method, path, body);
    if (path.startsWith(backupPath))
        return serveBackupList(method, path);
    return m_resources.serve(method, path, body);
}

SimulatedReply SimulatedController::serveBatch(const SimulatedRequest& request)
{
    const Json batch = Json::parse(request.body.toStdString(), nullptr, false);
    if (batch.is_discarded() || !batch.contains("messages") || !batch["messages"].is_array())
        return { 400, {} };
    Json answers = Json::array();
    for (const Json& message : batch["messages"]) {
        const QByteArray action = QByteArray::fromStdString(message.value("action", ""));
        QString url = QString::fromStdString(message.value("url", ""));
        if (message.contains("parameters")) {
            QStringList parameters;
            for (const Json& parameter : message["parameters"])
                parameters.append(QString::fromStdString(parameter.get<std::string>()));
            url += u'?' + parameters.join(u'&');
        }
        const QByteArray body = QByteArray::fromStdString(message.value("body", ""));
        const SimulatedReply single = dispatch(action, url, body, request);
        answers.push_back(Json { { "action", action.toStdString() }, { "url", message.value("url", "") },
            { "errorCode", single.status }, { "body", single.body.toStdString() },
            { "contentType", single.contentType.toStdString() } });
    }
    return { 200, QByteArray::fromStdString(Json { { "messages", answers } }.dump()) };
}

SimulatedReply SimulatedController::serveBackup(
    const QByteArray& method, const QString& path, const QByteArray& body)
{
    if (method == "POST" && path == backupArchivePath) {
        m_uploadedArchive = body;
        return { 200, {} };
    }
    const QString name
        = QUrl::fromPercentEncoding(path.section(QStringLiteral("?backupName="), 1).toLatin1());
    const auto found = m_backups.constFind(name);
    if (found == m_backups.cend() || (method != "GET" && method != "DELETE"))
        return { 404, {} };
    if (method == "DELETE") {
        m_backups.remove(name);
        return { 200, {} };
    }
    SimulatedReply reply { 200, *found, QByteArrayLiteral("application/octet-stream") };
    const std::optional<QByteArray> disposition = m_backupDisposition.value_or(
        QByteArrayLiteral("attachment; filename=\"") + name.toUtf8() + QByteArrayLiteral("\""));
    if (disposition)
        reply.headers.append({ QByteArrayLiteral("Content-Disposition"), *disposition });
    return reply;
}

SimulatedReply SimulatedController::serveBackupList(const QByteArray& method, const QString& path)
{
    if (method == "POST") {
        m_pendingBackup
            = QUrl::fromPercentEncoding(path.section(QStringLiteral("?backupName="), 1).toLatin1())
            + QStringLiteral(".tar.gz");
        m_backupChecks = 0;
        return { 200, {} };
    }
    if (method != "GET" || path != backupPath)
        return { 404, {} };
    ++m_backupChecks;
    if (m_pendingBackup && m_backupListedAtCheck && m_backupChecks >= *m_backupListedAtCheck) {
        m_backups.insert(*m_pendingBackup, controllerBackup(m_pendingBackup->chopped(7)));
        m_pendingBackup.reset();
    }
    Json names = Json::array();
    for (auto it = m_backups.cbegin(); it != m_backups.cend(); ++it)
        names.push_back(it.key().toStdString());
    const Json list { { "backupCreationSuccess", true }, { "backups", names },
        { "eventSupport", { { "active", false } } }, { "saveLocation", "/data/backup" } };
    return { 200, QByteArray::fromStdString(list.dump()) };
}

QList<std::pair<QByteArray, QByteArray>> SimulatedController::changeHeaders() const
{
    if (!m_sendsChangeHeaders)
        return {};
    return { { QByteArrayLiteral("changecounter"), QByteArray::number(m_changeCounter) },
        { QByteArrayLiteral("lastchangeby"), m_lastChangeBy.toUtf8() } };
}

} // namespace test
