#pragma once

#include <QString>

namespace domain {

// Why a login failed.
enum class ConnectionError {
    wrongPassword,
    notFound,
    unknown,
};

QString toText(ConnectionError error);

} // namespace domain
