#pragma once

#include "domain/light_management/domain_error/domain_error.h"

#include <QString>

#include <variant>

namespace app {

// Where the writing of the acceptance report stands: nothing under way, the gathering's percentage (done
// once the file is written), or a run that failed.
class AcceptanceProtocolState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct Update
    {
        int progress = 0;
        bool done = false;

        friend bool operator==(const Update&, const Update&) = default;
    };
    struct Failure
    {
        domain::DomainError error = domain::DomainError::unknown;

        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Variant = std::variant<Initial, Update, Failure>;

    AcceptanceProtocolState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    // "AcceptanceProtocolInitialState()", "AcceptanceProtocolUpdateState(progress: 40, done: false)",
    // "AcceptanceProtocolFailureState(error: DomainError.unknown)".
    QString toString() const;

    friend bool operator==(const AcceptanceProtocolState&, const AcceptanceProtocolState&) = default;

private:
    Variant m_value;
};

} // namespace app
