#pragma once

#include "domain/quorvane_system/network_settings/network_address.h"

namespace domain {

// The controller's Wi-Fi client connection.
class NetworkClient
{
public:
    struct Fields
    {
        bool connected = false;
        QString ssid = QString();
        QString gateway = QString();
        QString netmask = QString();
        bool useDhcp = false;
        NetworkAddress address = NetworkAddress({});

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    explicit NetworkClient(Fields fields);

    bool connected() const { return m_fields.connected; }
    const QString& ssid() const { return m_fields.ssid; }
    const QString& gateway() const { return m_fields.gateway; }
    const QString& netmask() const { return m_fields.netmask; }
    bool useDhcp() const { return m_fields.useDhcp; }
    const NetworkAddress& address() const { return m_fields.address; }

    QString toString() const;

    friend bool operator==(const NetworkClient&, const NetworkClient&) = default;

private:
    Fields m_fields;
};

size_t qHash(const NetworkClient& client, size_t seed = 0) noexcept;

} // namespace domain
