#pragma once

#include "domain/light_management/device_interface/mac_error_reason.h"

#include <QHashFunctions>
#include <QString>

#include <exception>

namespace domain {

// What a MAC construction throws for a text that is no MAC address.
class MacValidationError : public std::exception
{
public:
    const char* what() const noexcept override { return "not a MAC address"; }
};

// A MAC address: six pairs of hexadecimal digits separated by ":", held in upper case.
class MAC
{
public:
    // Throws MacValidationError unless isMacValid(text) is `none`.
    explicit MAC(const QString& text);

    // For trusted texts; puts the text into upper case unless it says it already is.
    static MAC withoutValidation(const QString& text, bool isUpperCase = false);
    static MacErrorReason isMacValid(const QString& text);

    const QString& text() const { return m_text; }
    QString toString() const { return m_text; }

    friend bool operator==(const MAC&, const MAC&) = default;
    friend size_t qHash(const MAC& mac, size_t seed = 0) { return ::qHash(mac.m_text, seed); }

private:
    struct Trusted
    {
    };
    MAC(const QString& text, Trusted);

    QString m_text;
};

} // namespace domain
