/*
 * Carries a controller's network interfaces as JSON in both directions. The answer nests from the
 * whole data through its interfaces down to their address entries and mode, while the request
 * holds a single interface name with a mode. NetworkInterfaceMode serves both directions, so
 * changing its fields alters what is read as well as what is sent. Each record pairs its wire keys
 * with its members in fields().
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

// The network interfaces of a controller with the apex feature. The role of a mode is carried as text
// ("DHCPClient", "DHCPServer", "StaticIP", "NoConfig"): an unknown role reads normally.
namespace dto {

// One address of an interface. An interface holds a list of these, so code that uses it must cope
// with none or several.
struct NetworkInterfaceAddressEntry
{
    QString address {};
    QString broadcast {};
    QString netmask {};

    static constexpr std::string_view recordName = "NetworkInterfaceAddressEntry";
    static auto fields()
    {
        return std::tuple {
            required("address", &NetworkInterfaceAddressEntry::address),
            required("broadcast", &NetworkInterfaceAddressEntry::broadcast),
            required("netmask", &NetworkInterfaceAddressEntry::netmask),
        };
    }
};

// The fixed address of a "StaticIP" mode.
struct NetworkInterfaceModeConfig
{
    // The three parts are optional so that a key left out stays distinct from one that carries an
    // empty text.
    std::optional<QString> address {};
    std::optional<QString> dns {};
    std::optional<QString> gateway {};

    static constexpr std::string_view recordName = "NetworkInterfaceModeConfig";
    static auto fields()
    {
        return std::tuple {
            nullable("address", &NetworkInterfaceModeConfig::address).whenSet(),
            nullable("dns", &NetworkInterfaceModeConfig::dns).whenSet(),
            nullable("gateway", &NetworkInterfaceModeConfig::gateway).whenSet(),
        };
    }
};

struct NetworkInterfaceMode
{
    // Kept as QString because the enum codec throws on a value outside its table, which would make
    // the whole answer unreadable for one unknown role.
    QString role {};
    std::optional<QString> description {};
    // Can be unset, so test it before reaching for the address inside.
    std::optional<NetworkInterfaceModeConfig> config {};

    static constexpr std::string_view recordName = "NetworkInterfaceMode";
    static auto fields()
    {
        return std::tuple {
            required("role", &NetworkInterfaceMode::role),
            nullable("description", &NetworkInterfaceMode::description).whenSet(),
            nullable("config", &NetworkInterfaceMode::config).whenSet(),
        };
    }
};

struct NetworkInterface
{
    QList<NetworkInterfaceAddressEntry> addressEntries {};
    QString hwAddress {};
    NetworkInterfaceMode mode {};
    QString name {};

    static constexpr std::string_view recordName = "NetworkInterface";
    static auto fields()
    {
        return std::tuple {
            required("addressEntries", &NetworkInterface::addressEntries),
            required("hwAddress", &NetworkInterface::hwAddress),
            required("mode", &NetworkInterface::mode),
            required("name", &NetworkInterface::name),
        };
    }
};

// Answer of GET "rest/system/network/interfaces", every interface in the order received.
struct NetworkInterfacesData
{
    QList<NetworkInterface> interfaces {};
    QString defaultGateway {};
    QList<QString> dnsServers {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "NetworkInterfacesData";
    static auto fields()
    {
        return std::tuple {
            required("interfaces", &NetworkInterfacesData::interfaces),
            required("defaultGateway", &NetworkInterfacesData::defaultGateway),
            required("dnsServers", &NetworkInterfacesData::dnsServers),
            nullable("eventSupport", &NetworkInterfacesData::eventSupport),
        };
    }
};

// Body of PUT "rest/system/network/interfaces": one interface's new mode.
struct NetworkInterfacesDataOutput
{
    // Tells which interface the new mode is for.
    QString name {};
    NetworkInterfaceMode mode {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "NetworkInterfacesDataOutput";
    static auto fields()
    {
        // Name and mode are required, so both belong to each body; a description or config that is
        // not set inside the mode is left out.
        return std::tuple {
            required("name", &NetworkInterfacesDataOutput::name),
            required("mode", &NetworkInterfacesDataOutput::mode),
        };
    }
};

} // namespace dto
