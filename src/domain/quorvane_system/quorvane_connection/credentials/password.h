#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// A password of 4 to 40 characters of any kind. It has no text form: it never reaches a log line.
class Password
{
public:
    static constexpr qsizetype minimumLength = 4;
    static constexpr qsizetype maximumLength = 40;

    // Throws InputError with `passwordError` set unless isValid(text) is `none`.
    explicit Password(const QString& text);

    static InputErrorReason isValid(const QString& text);

    const QString& text() const { return m_text; }

    friend bool operator==(const Password&, const Password&) = default;
    friend size_t qHash(const Password& password, size_t seed = 0) { return qHash(password.m_text, seed); }

private:
    QString m_text;
};

} // namespace domain
