#pragma once

#include <QString>

#include <variant>

namespace app {

// Whether the computer is on a network, on which one, and whether it is the one of the last login.
class WifiConnectionState
{
public:
    struct Unknown
    {
        friend bool operator==(const Unknown&, const Unknown&) = default;
    };
    struct NotConnected
    {
        friend bool operator==(const NotConnected&, const NotConnected&) = default;
    };
    struct Connected
    {
        // Empty when the platform gives none, as on a wired network.
        QString networkName;
        // False only when a name was taken at the last login and this one differs from it.
        bool isConnectedToOriginalQuorvaneNetwork = true;

        friend bool operator==(const Connected&, const Connected&) = default;
    };
    using Variant = std::variant<Unknown, NotConnected, Connected>;

    WifiConnectionState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const WifiConnectionState&, const WifiConnectionState&) = default;

private:
    Variant m_value;
};

} // namespace app
