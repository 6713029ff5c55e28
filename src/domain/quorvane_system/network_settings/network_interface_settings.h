#pragma once

#include "domain/quorvane_system/network_settings/network_address.h"

#include <optional>

namespace domain {

// One wired interface of the controller; its name identifies it when settings are written back.
class NetworkInterfaceSettings
{
public:
    struct Fields
    {
        QString name = QString();
        bool useDhcp = false;
        std::optional<NetworkAddress> address = std::nullopt;
        std::optional<bool> enableDhcpServer = std::nullopt;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    // An unnamed field keeps its value; an optional field named with an empty value is cleared.
    struct Changes
    {
        std::optional<QString> name = std::nullopt;
        std::optional<bool> useDhcp = std::nullopt;
        std::optional<std::optional<NetworkAddress>> address = std::nullopt;
        std::optional<std::optional<bool>> enableDhcpServer = std::nullopt;
    };

    explicit NetworkInterfaceSettings(Fields fields);

    const QString& name() const { return m_fields.name; }
    bool useDhcp() const { return m_fields.useDhcp; }
    const std::optional<NetworkAddress>& address() const { return m_fields.address; }
    // Empty when the controller does not say (controllers without the `apex` feature never do).
    std::optional<bool> enableDhcpServer() const { return m_fields.enableDhcpServer; }

    NetworkInterfaceSettings copyWith(const Changes& changes) const;

    QString toString() const;

    friend bool operator==(const NetworkInterfaceSettings&, const NetworkInterfaceSettings&) = default;

private:
    Fields m_fields;
};

size_t qHash(const NetworkInterfaceSettings& settings, size_t seed = 0) noexcept;

} // namespace domain
