/*
 * Holds the wired network settings in two shapes, a nested one for reading and a flat one for
 * writing. When read, each address sits with its netmask in a list, whereas the body to write has
 * room for a single address and netmask at its top level. Turning one into the other therefore
 * means choosing one entry of the list.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

// The wired Ethernet configuration of a controller without the apex feature.
namespace dto {

// One configured address of the wired interface.
struct EthernetAddress
{
    std::optional<QString> address {};
    std::optional<QString> broadcast {};
    std::optional<QString> netmask {};

    static constexpr std::string_view recordName = "EthernetAddress";
    static auto fields()
    {
        // There is no whenSet() here, unlike in EthernetSettingsOutput, where it leaves unset keys
        // out of the body.
        return std::tuple {
            nullable("address", &EthernetAddress::address),
            nullable("broadcast", &EthernetAddress::broadcast),
            nullable("netmask", &EthernetAddress::netmask),
        };
    }
};

// Answer of GET "rest/system/network/ethernet"; "mode" is "dhcp" or "static".
struct EthernetSettings
{
    QString mode {};
    std::optional<QString> gateway {};
    std::optional<QString> hwAddress {};
    // An unset optional and an empty list both mean there is no address, so check for both before
    // taking the first entry.
    std::optional<QList<EthernetAddress>> addressEntries {};
    std::optional<QList<QString>> dnsServers {};

    static constexpr std::string_view recordName = "EthernetSettings";
    static auto fields()
    {
        return std::tuple {
            required("mode", &EthernetSettings::mode),
            nullable("gateway", &EthernetSettings::gateway),
            nullable("hwAddress", &EthernetSettings::hwAddress),
            nullable("addressEntries", &EthernetSettings::addressEntries),
            nullable("dnsServers", &EthernetSettings::dnsServers),
        };
    }
};

// Body of PUT "rest/system/network/ethernet"; the optional keys are left out while unset.
struct EthernetSettingsOutput
{
    // The only required key, so a body may consist of the mode alone, for example "dhcp" with no
    // address.
    QString mode {};
    std::optional<QString> address {};
    std::optional<QString> netmask {};
    std::optional<QString> gateway {};
    // Unset leaves the key out; an empty list is a set value and so differs from unset.
    std::optional<QList<QString>> dnsServers {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "EthernetSettingsOutput";
    static auto fields()
    {
        return std::tuple {
            required("mode", &EthernetSettingsOutput::mode),
            nullable("address", &EthernetSettingsOutput::address).whenSet(),
            nullable("netmask", &EthernetSettingsOutput::netmask).whenSet(),
            nullable("gateway", &EthernetSettingsOutput::gateway).whenSet(),
            nullable("dnsServers", &EthernetSettingsOutput::dnsServers).whenSet(),
        };
    }
};

} // namespace dto
