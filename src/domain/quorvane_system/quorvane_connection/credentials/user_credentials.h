#pragma once

#include <QString>

#include <optional>

namespace domain {

// A controller login remembered for the connection page.
struct UserCredentials
{
    QString username;
    QString password;
    // The SHA-256 fingerprint of the certificate the controller showed at the login that stored these,
    // for logins kept under a serial number (an address can change hands).
    std::optional<QString> certificateFingerprint = std::nullopt;

    friend bool operator==(const UserCredentials&, const UserCredentials&) = default;
};

} // namespace domain
