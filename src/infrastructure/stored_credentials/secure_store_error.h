#pragma once

#include <QString>

#include <stdexcept>

namespace infra {

// The platform's secure store failed (none running, locked, access refused). The message is the store's
// own and never holds a stored value.
class SecureStoreError : public std::runtime_error
{
public:
    explicit SecureStoreError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

} // namespace infra
