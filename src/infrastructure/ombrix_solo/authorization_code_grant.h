#pragma once

#include "infrastructure/ombrix_solo/cloud_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace infra {

// One login under way: the PKCE code verifier and the "state" value that its login address carries, and when
// it began. Only the redirect of this login, with this state, yields a code.
class AuthorizationCodeGrant
{
public:
    // How a redirect answers this login.
    enum class Answer {
        // The redirect carries this login's state and a code.
        code,
        // The redirect carries this login's state and the portal's "error".
        denied,
        // Not this login's redirect (other scheme, host, path or state, or neither code nor error).
        foreign,
    };

    AuthorizationCodeGrant(CloudSettings settings, QDateTime startedAt);

    QUrl authorizationUrl() const;
    bool expiredAt(const QDateTime& now) const;
    Answer judge(const QUrl& redirect) const;
    // The code of a redirect judged `code`.
    static QString codeOf(const QUrl& redirect);
    // The token request that exchanges `code`: the form body and the basic client authentication.
    QByteArray tokenRequestBody(const QString& code) const;
    QByteArray basicAuthorization() const;

private:
    CloudSettings m_settings;
    QDateTime m_startedAt;
    QString m_codeVerifier;
    QString m_state;
};

} // namespace infra
