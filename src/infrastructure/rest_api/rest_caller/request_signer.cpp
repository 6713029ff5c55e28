#include "infrastructure/rest_api/rest_caller/request_signer.h"

#include <QMessageAuthenticationCode>

namespace infra {

RequestSigner::RequestSigner(QString userName, const QString& password)
    : m_userName(std::move(userName))
    , m_key(password.toUtf8())
{
}

QString RequestSigner::queryText(const QString& path, const QStringList& items)
{
    QStringList present;
    for (const QString& item : items) {
        if (!item.isEmpty())
            present.append(item);
    }
    const QChar separator = path.contains(u'?') ? u'&' : u'?';
    return path + separator + present.join(u'&');
}

QString RequestSigner::signedTarget(const QString& path, const QByteArray& body, const QString& macItem) const
{
    const QString signedQuery = queryText(path, { userItem(), macItem });
    const QString signature = signatureItem(signedQuery.toUtf8(), body);
    return queryText(path, { userItem(), macItem, signature });
}

QString RequestSigner::signatureItem(const QByteArray& query, const QByteArray& body) const
{
    // Fed in two parts: joined first, a body of megabytes was copied once more for nothing.
    QMessageAuthenticationCode code(QCryptographicHash::Sha1, m_key);
    code.addData(query);
    code.addData(body);
    return QStringLiteral("hmac=") + QString::fromLatin1(code.result().toHex());
}

QString RequestSigner::userItem() const
{
    return QStringLiteral("username=") + m_userName;
}

} // namespace infra
