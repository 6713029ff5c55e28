#pragma once

#include "domain/quorvane_system/quorvane_connection/connection_error.h"
#include "domain/quorvane_system/quorvane_connection/credentials/credentials_validation.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
#include "domain/quorvane_system/user_management/user.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace app {

// The login state of the application.
class QuorvaneConnectionState
{
public:
    // A login or a reload runs.
    struct Checking
    {
        friend bool operator==(const Checking&, const Checking&) = default;
    };
    // No session. Compared by identity: every failed attempt is a new state that listeners see, also when
    // it names the same reasons as the one before.
    struct Unauthorized
    {
        std::shared_ptr<const domain::CredentialsValidation> validation;

        friend bool operator==(const Unauthorized&, const Unauthorized&) = default;
    };
    struct Authorized
    {
        domain::User user;
        // The controller's zero-configuration record; superusers only.
        std::optional<domain::QuorvaneAdvertisement> productInfo;

        friend bool operator==(const Authorized&, const Authorized&) = default;
    };
    struct Error
    {
        domain::ConnectionError connectionError;

        friend bool operator==(const Error&, const Error&) = default;
    };
    // An administrator while the controller flashes its firmware or waits for its reboot.
    struct NotAllowed
    {
        friend bool operator==(const NotAllowed&, const NotAllowed&) = default;
    };
    // The controller's certificate is not pinned yet: the login waits for the user to confirm it.
    struct CertificateUnconfirmed
    {
        QString host;
        QString fingerprint;

        friend bool operator==(const CertificateUnconfirmed&, const CertificateUnconfirmed&) = default;
    };
    // The controller presented another certificate than the pinned one: the login was refused.
    struct CertificateChanged
    {
        QString host;
        QString presentedFingerprint;
        QString pinnedFingerprint;

        friend bool operator==(const CertificateChanged&, const CertificateChanged&) = default;
    };
    using Variant = std::variant<Checking, Unauthorized, Authorized, Error, NotAllowed,
        CertificateUnconfirmed, CertificateChanged>;

    QuorvaneConnectionState(Variant value);

    static QuorvaneConnectionState checking();
    // Every reason `none`.
    static QuorvaneConnectionState unauthorized();
    static QuorvaneConnectionState unauthorized(domain::CredentialsValidation validation);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const QuorvaneConnectionState&, const QuorvaneConnectionState&) = default;

private:
    Variant m_value;
};

} // namespace app
