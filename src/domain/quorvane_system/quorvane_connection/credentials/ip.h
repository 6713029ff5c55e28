#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// A controller's IPv4 address as the user typed it. A validated address is kept in canonical decimal form
// ("010.001.000.1" becomes "10.1.0.1"): URL parsers read a leading zero as octal and would reach another
// host.
class IP
{
public:
    // Throws InputError with `ipError` set unless isIPValid(text) is `none`.
    explicit IP(const QString& text);

    // The empty placeholder where no address is known yet.
    static IP withoutValidation();
    // An address the controller reported, kept as it is.
    static IP withoutValidation(const QString& text);
    static InputErrorReason isIPValid(const QString& text);

    const QString& text() const { return m_text; }

    friend bool operator==(const IP&, const IP&) = default;
    friend size_t qHash(const IP& ip, size_t seed = 0) { return qHash(ip.m_text, seed); }

private:
    IP() = default;

    QString m_text;
};

} // namespace domain
