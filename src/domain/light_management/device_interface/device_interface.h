#pragma once

#include "domain/light_management/device_interface/device_interface_connection_state.h"
#include "domain/light_management/device_interface/device_interface_details.h"
#include "domain/light_management/device_interface/device_interface_type.h"
#include "domain/light_management/device_interface/interface_scan_error.h"
#include "domain/light_management/device_interface/interface_scan_information.h"
#include "domain/light_management/entity/i_entity.h"
#include "domain/light_management/light_parameter/light_parameter.h"

#include <QHashFunctions>
#include <QString>

#include <memory>
#include <optional>

namespace domain {

// One DALI line through which the controller reaches devices: its own serial port or a lane of an Ethernet
// DALI gateway. Equal interfaces share their details object: an interface read again is a new value.
class DeviceInterface : public IEntity
{
public:
    DeviceInterface(QString id, Name name, DeviceInterfaceConnectionState connectionState,
        DeviceInterfaceType type, LightParameter interfaceLightParameter,
        std::shared_ptr<const DeviceInterfaceDetails> details, InterfaceScanInformation scanInformation,
        InterfaceScanError interfaceError, bool isInUse, bool firmwareUpdatePossible);

    // The id of a gateway lane the controller does not use yet.
    static QString gatewayLaneId(const QString& macAddress, int port);

    QString id() const override { return m_id; }
    const Name& name() const override { return m_name; }
    DeviceInterfaceConnectionState connectionState() const { return m_connectionState; }
    DeviceInterfaceType type() const { return m_type; }
    const LightParameter& interfaceLightParameter() const { return m_interfaceLightParameter; }
    const std::shared_ptr<const DeviceInterfaceDetails>& details() const { return m_details; }
    const InterfaceScanInformation& scanInformation() const { return m_scanInformation; }
    InterfaceScanError interfaceError() const { return m_interfaceError; }
    bool isInUse() const { return m_isInUse; }
    bool recentlyAdded() const { return m_recentlyAdded; }
    bool firmwareUpdatePossible() const { return m_firmwareUpdatePossible; }

    DeviceInterface copyWith(std::optional<bool> firmwareUpdatePossible = std::nullopt,
        std::optional<LightParameter> interfaceLightParameter = std::nullopt,
        std::optional<bool> isInUse = std::nullopt,
        std::optional<InterfaceScanInformation> scanInformation = std::nullopt) const;

    // The line's on state and brightness from `parameter` where it has them; the colour temperature stays.
    DeviceInterface updateLightParameter(const LightParameter& parameter) const;

    // By name: case-insensitive natural order.
    int compareTo(const DeviceInterface& other) const;

    QString toString() const;

    friend bool operator==(const DeviceInterface& a, const DeviceInterface& b);
    friend size_t qHash(const DeviceInterface& deviceInterface, size_t seed = 0)
    {
        return deviceInterface.hash(seed);
    }

private:
    size_t hash(size_t seed) const;

    QString m_id;
    Name m_name;
    DeviceInterfaceConnectionState m_connectionState;
    DeviceInterfaceType m_type;
    LightParameter m_interfaceLightParameter;
    std::shared_ptr<const DeviceInterfaceDetails> m_details;
    InterfaceScanInformation m_scanInformation;
    InterfaceScanError m_interfaceError;
    bool m_isInUse;
    bool m_recentlyAdded = false;
    bool m_firmwareUpdatePossible;
};

} // namespace domain
