#pragma once

#include <QString>

#include <stdexcept>

namespace infra {

// A failure a platform facility reports, with its code.
class PlatformError : public std::runtime_error
{
public:
    PlatformError(QString code, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
    {
    }

    const QString& code() const { return m_code; }

private:
    QString m_code;
};

} // namespace infra
