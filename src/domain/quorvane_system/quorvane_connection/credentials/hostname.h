#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// A host name for the controller: dot-separated labels of letters, digits and inner hyphens.
class Hostname
{
public:
    // Throws InputError with `hostnameError` set unless isHostnameValid(text) is `none`.
    explicit Hostname(const QString& text);

    static InputErrorReason isHostnameValid(const QString& text);

    const QString& text() const { return m_text; }

    friend bool operator==(const Hostname&, const Hostname&) = default;
    friend size_t qHash(const Hostname& hostname, size_t seed = 0) { return qHash(hostname.m_text, seed); }

private:
    QString m_text;
};

} // namespace domain
