#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_devices_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_hardware_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_light_group_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_network_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_scene_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_sensor_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_sequence_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_switch_data.h"
#include "domain/acceptance_protocol/acceptance_protocol_user_data.h"

#include <QList>
#include <QString>

namespace domain {

// Everything the acceptance report shows that comes from the controller.
struct AcceptanceProtocolData
{
    AcceptanceProtocolNetworkData networkData {};
    AcceptanceProtocolHardwareData hardwareData {};
    AcceptanceProtocolUserData userData {};
    AcceptanceProtocolDevicesData devicesData {};
    QList<AcceptanceProtocolLightGroupData> lightGroups {};
    QList<AcceptanceProtocolSensorData> sensors {};
    QList<AcceptanceProtocolSwitchData> switches {};
    QList<AcceptanceProtocolSceneData> scenes {};
    QList<AcceptanceProtocolSequenceData> sequences {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolData&, const AcceptanceProtocolData&) = default;
};

} // namespace domain
