#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QList>
#include <QString>

#include <optional>

// The controller's own Wi-Fi access point. The wire NetworkHotspot is not the domain type of that name.
namespace dto {

// A device connected to the access point.
struct HotspotClient
{
    QString ip {};
    QString mac {};
    QString name {};

    static constexpr std::string_view recordName = "HotspotClient";
    static auto fields()
    {
        return std::tuple {
            required("ip", &HotspotClient::ip),
            required("mac", &HotspotClient::mac),
            required("name", &HotspotClient::name),
        };
    }
};

// Answer of GET "rest/system/network/hotspot". An empty name means the controller has no access point;
// shutOffDelayActive true means the Wi-Fi is off.
struct NetworkHotspot
{
    qint64 channel = 0;
    qint64 clientCount = 0;
    QList<HotspotClient> clients {};
    bool hidden = false;
    bool isLocked = false;
    QString name {};
    bool shutOffDelayActive = false;
    qint64 shutOffDelayMinutes = 0;
    QString subnet {};
    bool usingAlternativeSubnet = false;
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "NetworkHotspot";
    static auto fields()
    {
        return std::tuple {
            required("channel", &NetworkHotspot::channel),
            required("clientCount", &NetworkHotspot::clientCount),
            required("clients", &NetworkHotspot::clients),
            required("hidden", &NetworkHotspot::hidden),
            required("isLocked", &NetworkHotspot::isLocked),
            required("name", &NetworkHotspot::name),
            required("shutOffDelayActive", &NetworkHotspot::shutOffDelayActive),
            required("shutOffDelayMinutes", &NetworkHotspot::shutOffDelayMinutes),
            required("subnet", &NetworkHotspot::subnet),
            required("usingAlternativeSubnet", &NetworkHotspot::usingAlternativeSubnet),
            nullable("eventSupport", &NetworkHotspot::eventSupport),
        };
    }
};

// Body of PUT "rest/system/network/hotspot"; only the fields that are set are written.
struct NetworkHotspotOutput
{
    std::optional<QString> name {};
    std::optional<qint64> channel {};
    std::optional<bool> shutOffDelayActive {};
    std::optional<qint64> shutOffDelayMinutes {};

    static constexpr bool writeOnly = true;
    static constexpr std::string_view recordName = "NetworkHotspotOutput";
    static auto fields()
    {
        return std::tuple {
            nullable("name", &NetworkHotspotOutput::name).whenSet(),
            nullable("channel", &NetworkHotspotOutput::channel).whenSet(),
            nullable("shutOffDelayActive", &NetworkHotspotOutput::shutOffDelayActive).whenSet(),
            nullable("shutOffDelayMinutes", &NetworkHotspotOutput::shutOffDelayMinutes).whenSet(),
        };
    }
};

} // namespace dto
