#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// A controller user name: 1 to 15 lower-case letters a to z.
class Username
{
public:
    static constexpr qsizetype maximumLength = 15;

    // Throws InputError with `usernameError` set unless isValid(text) is `none`.
    explicit Username(const QString& text);

    static InputErrorReason isValid(const QString& text);

    const QString& text() const { return m_text; }

    friend bool operator==(const Username&, const Username&) = default;
    friend size_t qHash(const Username& username, size_t seed = 0) { return qHash(username.m_text, seed); }

private:
    QString m_text;
};

} // namespace domain
