#pragma once

#include <QByteArray>
#include <QString>

namespace infra {

// What of a request or answer may reach a log line: never a signature, a password or a key.
namespace log_redaction {

// The URL or target with the value of its "hmac=" item replaced by "<hidden>".
QString hideSignature(const QString& url);

// A JSON body with the values of secret keys ("password", "psk", "token", "secret", "access_token",
// "refresh_token") replaced, at any depth; a body that is not JSON is shown by its length only, and so is
// one longer than a log line should carry.
QString redactBody(const QString& body);
// The same for a body encoded as UTF-8; a long one is shown by its length in bytes, not decoded first.
QString redactBody(const QByteArray& utf8Body);

} // namespace log_redaction

} // namespace infra
