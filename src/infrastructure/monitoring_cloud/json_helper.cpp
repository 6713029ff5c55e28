#include "infrastructure/monitoring_cloud/json_helper.h"

#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "misc/logger.h"

#include <stdexcept>

namespace infra {
namespace {

constexpr int cloudPort = 8883;
constexpr int pushInterval = 120;

QString text(const dto::Json& json)
{
    return QString::fromStdString(json.dump());
}

std::string utf8(const QString& value)
{
    return value.toStdString();
}

QString authActiveBody(bool active)
{
    return text({ { "networkSettings", { { "auth", { { "active", active } } } } } });
}

QString textMember(const QString& body, const char* key)
{
    const dto::Json json = dto::decodeJson(body.toStdString());
    const auto found = json.is_object() ? json.find(key) : json.end();
    if (found == json.end() || !found->is_string())
        throw std::runtime_error(std::string("the answer has no text \"") + key + "\"");
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

JsonHelper::JsonHelper(QString cloudHost)
    : m_cloudHost(std::move(cloudHost))
{
}

std::optional<dto::cloud::ConnectivityResponse> JsonHelper::getConnectivityStateToCloud(const QString& body)
{
    try {
        return dto::fromJson<dto::cloud::ConnectivityResponse>(dto::decodeJson(body.toStdString()));
    } catch (const std::exception&) {
        foundation::log(QStringLiteral("Failed to parse connectivity response"));
        return std::nullopt;
    }
}

QString JsonHelper::createJsonBodyForQuorvane(const QString& password, const QString& serialNumber) const
{
    const dto::Json auth { { "active", true }, { "password", utf8(password) },
        { "user", utf8(serialNumber) } };
    const dto::Json networkSettings { { "address", utf8(m_cloudHost) }, { "auth", auth },
        { "mode", "Manual" }, { "port", cloudPort }, { "protocol", "Tls" } };
    const dto::Json pushMode { { "active", true }, { "compressionLevel", 0 },
        { "interval", { { "value", pushInterval } } }, { "differenceMode", false } };
    return text({ { "networkSettings", networkSettings }, { "pushMode", pushMode } });
}

QString JsonHelper::createReactivationBodyForQuorvane()
{
    return authActiveBody(true);
}

QString JsonHelper::createDeactivationBodyForQuorvane()
{
    return authActiveBody(false);
}

QString JsonHelper::createRegistrationBody(const QString& name)
{
    return text({ { "name", utf8(name) } });
}

OAuth2Caller::Headers JsonHelper::jsonHeaders()
{
    return { { QStringLiteral("Content-Type"), QStringLiteral("application/json") } };
}

OAuth2Caller::Headers JsonHelper::bearerHeaders(const QString& accessToken)
{
    return { { QStringLiteral("Authorization"), QStringLiteral("Bearer ") + accessToken } };
}

QString JsonHelper::decodePassword(const QString& body)
{
    return textMember(body, "password");
}

QString JsonHelper::decodeAccessToken(const QString& body)
{
    return textMember(body, "access_token");
}

} // namespace infra
