#pragma once

#include <QString>

namespace domain {

// A controller user's role; a superuser is `admin`.
enum class UserRole {
    admin,
    controller,
};

QString toText(UserRole role);

} // namespace domain
