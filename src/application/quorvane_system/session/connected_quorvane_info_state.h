#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace app {

// The three facts about the connected controller that the status indicator offers on request.
class ConnectedQuorvaneInfoState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct Info
    {
        QString connectedAddress;
        // Absent for a login without advertisement data (a non-superuser).
        std::optional<QString> serialNumber;
        QString firmwareVersion;

        friend bool operator==(const Info&, const Info&) = default;
    };
    using Variant = std::variant<Initial, Info>;

    ConnectedQuorvaneInfoState(Variant value);

    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    // "ConnectedQuorvaneInfoState.initial()" or
    // "ConnectedQuorvaneInfoState.info(connectedAddress: ..., serialNumber: ..., firmwareVersion: ...)".
    QString toString() const;

    friend bool operator==(const ConnectedQuorvaneInfoState&, const ConnectedQuorvaneInfoState&) = default;

private:
    Variant m_value;
};

} // namespace app
