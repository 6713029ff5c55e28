#pragma once

#include <QString>

namespace domain {

// A controller login remembered for the connection page.
struct UserCredentials
{
    QString username;
    QString password;

    friend bool operator==(const UserCredentials&, const UserCredentials&) = default;
};

} // namespace domain
