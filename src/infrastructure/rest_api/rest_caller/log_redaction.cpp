#include "infrastructure/rest_api/rest_caller/log_redaction.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <array>
#include <string_view>

namespace infra::log_redaction {
namespace {

using Json = nlohmann::ordered_json;

// Larger bodies (whole configurations, lists of everything) are not worth a log line.
constexpr qsizetype maxLoggedBody = 16 * 1024;

constexpr std::array<std::string_view, 6> secretKeys
    = { "password", "psk", "token", "secret", "access_token", "refresh_token" };

bool isSecretKey(const std::string& key)
{
    for (const std::string_view secret : secretKeys) {
        if (key == secret)
            return true;
    }
    return false;
}

void redact(Json& value)
{
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (isSecretKey(key))
                member = "<hidden>";
            else
                redact(member);
        }
    } else if (value.is_array()) {
        for (Json& element : value)
            redact(element);
    }
}

QString lengthOnly(const QString& body)
{
    return QStringLiteral("<%1 characters>").arg(body.size());
}

} // namespace

QString hideSignature(const QString& url)
{
    static const QRegularExpression signature(QStringLiteral("([?&]hmac=)[^&]*"));
    QString shown = url;
    return shown.replace(signature, QStringLiteral("\\1<hidden>"));
}

QString redactBody(const QString& body)
{
    if (body.size() > maxLoggedBody)
        return lengthOnly(body);
    Json parsed = Json::parse(body.toStdString(), nullptr, false);
    if (parsed.is_discarded())
        return lengthOnly(body);
    redact(parsed);
    return QString::fromStdString(parsed.dump());
}

QString redactBody(const QByteArray& utf8Body)
{
    if (utf8Body.size() > maxLoggedBody)
        return QStringLiteral("<%1 bytes>").arg(utf8Body.size());
    return redactBody(QString::fromUtf8(utf8Body));
}

} // namespace infra::log_redaction
