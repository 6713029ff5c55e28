#pragma once

#include <QString>

#include <optional>

namespace domain {

// A controller login remembered for the connection page.
struct UserCredentials
{
    QString username;
    QString password;
    // The SHA-256 fingerprint of the certificate the controller showed at the login that stored these
    // (an address or a serial number can change hands); none in logins stored by older versions.
    std::optional<QString> certificateFingerprint = std::nullopt;

    friend bool operator==(const UserCredentials&, const UserCredentials&) = default;
};

} // namespace domain
