#pragma once

#include "domain/quorvane_system/error_handling/session_error.h"

#include <QString>

#include <variant>

namespace app {

// Whether communication with the controller is fine, or which session error the shell shows.
class SessionHealthState
{
public:
    struct Fine
    {
        friend bool operator==(const Fine&, const Fine&) = default;
    };
    struct Error
    {
        domain::SessionError error;

        friend bool operator==(const Error&, const Error&) = default;
    };
    using Variant = std::variant<Fine, Error>;

    SessionHealthState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    // "SessionIsFineState()" or "SessionErrorState(error: ...)".
    QString toString() const;

    friend bool operator==(const SessionHealthState&, const SessionHealthState&) = default;

private:
    Variant m_value;
};

} // namespace app
