#pragma once

#include "infrastructure/om_solo_connection/om_solo_user_details.h"

#include <QString>

#include <optional>
#include <variant>

namespace app {

// Where the cloud account login stands: tokens stored or not, the portal reachable or not, the user known
// or still loading.
class OmSoloConnectionState
{
public:
    struct LoggedOut
    {
        friend bool operator==(const LoggedOut&, const LoggedOut&) = default;
    };
    struct LoggingIn
    {
        friend bool operator==(const LoggingIn&, const LoggingIn&) = default;
    };
    struct LoggedIn
    {
        bool isOnline = false;
        // None until loaded.
        std::optional<dto::OmSoloUserDetails> userDetails;

        friend bool operator==(const LoggedIn&, const LoggedIn&) = default;
    };
    struct LoggingOut
    {
        friend bool operator==(const LoggingOut&, const LoggingOut&) = default;
    };
    struct Error
    {
        friend bool operator==(const Error&, const Error&) = default;
    };
    struct ReLoginNecessary
    {
        friend bool operator==(const ReLoginNecessary&, const ReLoginNecessary&) = default;
    };
    using Variant = std::variant<LoggedOut, LoggingIn, LoggedIn, LoggingOut, Error, ReLoginNecessary>;

    OmSoloConnectionState(Variant value);

    static OmSoloConnectionState loggedOut() { return { LoggedOut {} }; }
    static OmSoloConnectionState loggingIn() { return { LoggingIn {} }; }
    static OmSoloConnectionState loggedIn(bool isOnline, std::optional<dto::OmSoloUserDetails> details)
    {
        return { LoggedIn { isOnline, std::move(details) } };
    }
    static OmSoloConnectionState loggingOut() { return { LoggingOut {} }; }
    static OmSoloConnectionState error() { return { Error {} }; }
    static OmSoloConnectionState reLoginNecessary() { return { ReLoginNecessary {} }; }

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const OmSoloConnectionState&, const OmSoloConnectionState&) = default;

private:
    Variant m_value;
};

} // namespace app
