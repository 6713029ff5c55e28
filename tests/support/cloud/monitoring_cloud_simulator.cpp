/*
 * Simulates the monitoring cloud as handlers on a server of its own. A client first trades an
 * account token, judged by the supplied check, for a monitoring token, and only a token issued
 * that way opens the registration. Issued tokens and registered serial numbers are kept for the
 * life of the object, so the answers depend on the earlier requests. Tokens and passwords are
 * remembered as secrets when they are made.
 */
#include "support/cloud/monitoring_cloud_simulator.h"

#include "support/cloud/cloud_secrets.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace test::cloud {
namespace {

using Reply = CloudServer::Reply;

Reply jsonReply(int status, const QJsonObject& object)
{
    return Reply::with(status, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<QString> bearerOf(const CloudServer::Request& request)
{
    const QByteArray authorization = request.header("authorization");
    // The prefix "Bearer " is matched with its case and has 7 characters, so the token starts at
    // index 7.
    if (!authorization.startsWith("Bearer "))
        return std::nullopt;
    return QString::fromUtf8(authorization.mid(7));
}

QString newSecret(const QString& prefix)
{
    const QString secret = prefix + QUuid::createUuid().toString(QUuid::Id128);
    CloudSecrets::remember(secret);
    return secret;
}

} // namespace

MonitoringCloudSimulator::MonitoringCloudSimulator(
    TokenCheck acceptsAccountToken, const TestCertificateAuthority& authority)
    : m_acceptsAccountToken(std::move(acceptsAccountToken))
    , m_server(authority)
{
    m_server.route("GET", QStringLiteral("/"), [](const CloudServer::Request&) { return Reply {}; });
    // The handlers capture this, so the simulator must stay at the same address while its server
    // can answer.
    m_server.route(
        "GET", exchangePath(), [this](const CloudServer::Request& request) { return exchange(request); });
    m_server.route("POST", registrationPattern(),
        [this](const CloudServer::Request& request) { return registration(request); });
}

Reply MonitoringCloudSimulator::exchange(const CloudServer::Request& request)
{
    const std::optional<QString> bearer = bearerOf(request);
    if (!bearer || !m_acceptsAccountToken(*bearer))
        return jsonReply(401, { { QStringLiteral("error"), QStringLiteral("invalid_token") } });
    const QString token = newSecret(QStringLiteral("monitoring-"));
    // Recorded before it is sent, so that the registration recognises it.
    m_tokens.insert(token);
    return jsonReply(200, { { QStringLiteral("access_token"), token } });
}

Reply MonitoringCloudSimulator::registration(const CloudServer::Request& request)
{
    const std::optional<QString> bearer = bearerOf(request);
    // A body that isn't a JSON object becomes an empty object here and fails the check of "name"
    // below with 400.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // The token is checked first: a request with both a bad token and a bad body gets 401, not
    // 400.
    if (!bearer || !m_tokens.contains(*bearer))
        return jsonReply(401, { { QStringLiteral("error"), QStringLiteral("invalid_token") } });
    if (request.header("content-type") != "application/json"
        || !body.value(QStringLiteral("name")).isString())
        return jsonReply(400, { { QStringLiteral("error"), QStringLiteral("invalid_request") } });
    // Group 1 of the route's pattern is the path segment before "/register", so
    // ".../quorvane/SN1/register" gives "SN1".
    const QString serialNumber
        = QRegularExpression(QRegularExpression::anchoredPattern(registrationPattern()))
              .match(request.path)
              .captured(1);
    // The key alone decides, so a number entered through markRegistered() with an empty password
    // is refused as well.
    if (m_registered.contains(serialNumber))
        return jsonReply(409, { { QStringLiteral("error"), QStringLiteral("already_registered") } });
    const QString password = newSecret(QStringLiteral("password-"));
    m_registered.insert(serialNumber, password);
    return jsonReply(200, { { QStringLiteral("password"), password } });
}

} // namespace test::cloud
