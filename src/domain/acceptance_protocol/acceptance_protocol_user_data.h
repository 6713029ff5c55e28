#pragma once

#include <QString>

namespace domain {

// The account the application is logged in with. The password is deliberately not part of it: a report is
// handed over and filed, and must not carry the login's secret.
struct AcceptanceProtocolUserData
{
    QString username {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolUserData&, const AcceptanceProtocolUserData&) = default;
};

} // namespace domain
