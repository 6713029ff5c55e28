/*
 * Covers both directions of the Wi-Fi client settings: NetworkClientData takes in the present
 * state with the networks in sight, and NetworkClientOutput carries the network to join. The read
 * side requires each key but eventSupport; the write side requires ssid and password and leaves
 * the address optional. The secret is called psk when read and password when written, so the
 * fields cannot all be matched by name.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

// The controller's Wi-Fi client side: the network it joins and the networks it sees.
namespace dto {

// A Wi-Fi network the controller sees.
struct AvailableNetwork
{
    QString bssid {};
    qint64 channel = 0;
    qint64 signalQuality = 0;
    QString ssid {};
    QList<QString> types {};

    static constexpr std::string_view recordName = "AvailableNetwork";
    static auto fields()
    {
        return std::tuple {
            required("bssid", &AvailableNetwork::bssid),
            required("channel", &AvailableNetwork::channel),
            required("signalQuality", &AvailableNetwork::signalQuality),
            required("ssid", &AvailableNetwork::ssid),
            required("types", &AvailableNetwork::types),
        };
    }
};

// Answer of GET "rest/system/network/client". Only "ipMode" "dhcp" means DHCP; psk is never shown.
struct NetworkClientData
{
    // Filled from the key "clients", although the entries are networks; searching the controller's
    // data for "networks" will not find them.
    QList<AvailableNetwork> networks {};
    bool configIsActive = false;
    bool connected = false;
    bool connecting = false;
    bool enabled = false;
    // gateway, ip and subnet are required plain texts here, so a missing address can show only as
    // some text, such as an empty one, and not as an unset optional as in NetworkClientOutput.
    QString gateway {};
    QString ip {};
    // Any text other than "dhcp" counts as not DHCP, the empty default included.
    QString ipMode {};
    bool isLocked = false;
    // A value of its own, not computed from the size of networks, so the two need not agree.
    qint64 networkCount = 0;
    // The member is an ordinary string; secret() belongs to its binding in fields(), so code that
    // prints the member directly bypasses that mark.
    QString psk {};
    QString security {};
    QString ssid {};
    QString subnet {};
    QString wpaState {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "NetworkClientData";
    static auto fields()
    {
        return std::tuple {
            required("clients", &NetworkClientData::networks).named("networks"),
            required("configIsActive", &NetworkClientData::configIsActive),
            required("connected", &NetworkClientData::connected),
            required("connecting", &NetworkClientData::connecting),
            required("enabled", &NetworkClientData::enabled),
            required("gateway", &NetworkClientData::gateway),
            required("ip", &NetworkClientData::ip),
            required("ipMode", &NetworkClientData::ipMode),
            required("isLocked", &NetworkClientData::isLocked),
            required("networkCount", &NetworkClientData::networkCount),
            required("psk", &NetworkClientData::psk).secret(),
            required("security", &NetworkClientData::security),
            required("ssid", &NetworkClientData::ssid),
            required("subnet", &NetworkClientData::subnet),
            required("wpaState", &NetworkClientData::wpaState),
            nullable("eventSupport", &NetworkClientData::eventSupport),
        };
    }
};

// Body of PUT "rest/system/network/client"; a manually set address adds ip, subnet and gateway.
struct NetworkClientOutput
{
    QString ssid {};
    QString password {};
    // Set ip, subnet and gateway together or leave all three unset. The type does not enforce
    // this: each key is left out on its own, so setting only ip sends an address without subnet
    // and gateway.
    std::optional<QString> ip {};
    std::optional<QString> subnet {};
    std::optional<QString> gateway {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "NetworkClientOutput";
    static auto fields()
    {
        return std::tuple {
            required("ssid", &NetworkClientOutput::ssid),
            required("password", &NetworkClientOutput::password).secret(),
            nullable("ip", &NetworkClientOutput::ip).whenSet(),
            nullable("subnet", &NetworkClientOutput::subnet).whenSet(),
            nullable("gateway", &NetworkClientOutput::gateway).whenSet(),
        };
    }
};

} // namespace dto
