/*
 * Carries the reason for refusing a login value from the place that throws to the place that
 * catches. A thrower names just the slot it fills in the Reasons aggregate, and the text for
 * what() is derived from these slots.
 */
#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QByteArray>

#include <exception>
#include <optional>

namespace domain {

// A typed login value that was refused, with the reason in the slot of its kind; the other slots are empty.
class InputError : public std::exception
{
public:
    struct Reasons
    {
        std::optional<InputErrorReason> ipError = std::nullopt;
        std::optional<InputErrorReason> hostnameError = std::nullopt;
        std::optional<InputErrorReason> usernameError = std::nullopt;
        std::optional<InputErrorReason> passwordError = std::nullopt;

        friend bool operator==(const Reasons&, const Reasons&) = default;
    };

    explicit InputError(Reasons reasons);

    std::optional<InputErrorReason> ipError() const { return m_reasons.ipError; }
    std::optional<InputErrorReason> hostnameError() const { return m_reasons.hostnameError; }
    std::optional<InputErrorReason> usernameError() const { return m_reasons.usernameError; }
    std::optional<InputErrorReason> passwordError() const { return m_reasons.passwordError; }

    QString toString() const;
    // The pointer leads into m_message, so it is valid only while this exception object lives.
    const char* what() const noexcept override { return m_message.constData(); }

    // The message follows from the reasons and needs no comparison.
    friend bool operator==(const InputError& a, const InputError& b) { return a.m_reasons == b.m_reasons; }

private:
    // Must stay declared before m_message, whose initializer reads it.
    Reasons m_reasons;
    QByteArray m_message;
};

} // namespace domain
