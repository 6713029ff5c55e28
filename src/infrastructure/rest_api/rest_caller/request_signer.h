#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace infra {

// Signs controller requests in their query string: "username=", the optional MAC filter item and last
// "hmac=", 40 lower-case hex digits of HMAC-SHA1 keyed with the UTF-8 password over everything before the
// last "&" followed directly by the body.
class RequestSigner
{
public:
    RequestSigner(QString userName, const QString& password);

    const QString& userName() const { return m_userName; }

    // The path with the non-empty items appended behind "?" (or "&" when the path holds a query already).
    static QString queryText(const QString& path, const QStringList& items);

    // The request target (no leading "/") of a request with a UTF-8 body; `macItem` may be empty.
    QString signedTarget(const QString& path, const QByteArray& body, const QString& macItem) const;

private:
    // "hmac=" and the digest over `query` followed directly by `body`.
    QString signatureItem(const QByteArray& query, const QByteArray& body) const;
    QString userItem() const;

    QString m_userName;
    QByteArray m_key;
};

} // namespace infra
