#pragma once

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"

#include <QString>

#include <variant>

namespace app {

// The factory reset of the connected controller after the administrator password was typed again.
class QuorvaneConfigurationResetState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    // The password is checked and the reset sent.
    struct PasswordValidating
    {
        friend bool operator==(const PasswordValidating&, const PasswordValidating&) = default;
    };
    // The reset was sent and the session ended.
    struct Executed
    {
        friend bool operator==(const Executed&, const Executed&) = default;
    };
    // A password of the wrong length (InputError), or a wrong password or failed reset
    // (DomainErrorException).
    struct PasswordValidationFailure
    {
        std::variant<domain::InputError, domain::DomainErrorException> exception;

        friend bool operator==(const PasswordValidationFailure&, const PasswordValidationFailure&) = default;
    };
    using Variant = std::variant<Initial, PasswordValidating, Executed, PasswordValidationFailure>;

    QuorvaneConfigurationResetState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const QuorvaneConfigurationResetState&, const QuorvaneConfigurationResetState&)
        = default;

private:
    Variant m_value;
};

} // namespace app
