#pragma once

#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/device_information/dali_device_information_list.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_level_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_on_off.h"
#include "infrastructure/rest_api/dto/lights/light.h"
#include "infrastructure/rest_api/dto/lights/light_list.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/sensors/sensor.h"
#include "infrastructure/rest_api/dto/sensors/sensor_extended_technology_info.h"
#include "infrastructure/rest_api/dto/sensors/sensor_list.h"
#include "infrastructure/rest_api/dto/switches/switch.h"
#include "infrastructure/rest_api/dto/switches/switch_list.h"
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace infra {

// The controller's lights, sensors and push-button inputs (switches).
class IDeviceRestApi
{
public:
    virtual ~IDeviceRestApi() = default;

    virtual QCoro::Task<dto::LightList> getLightList() = 0;
    virtual QCoro::Task<dto::Light> getLightDetails(QString lightId) = 0;
    virtual QCoro::Task<dto::LightParameterOnOff> getLightOnOffState(QString lightId) = 0;
    virtual QCoro::Task<dto::LightParameterLevelControl> getLightLevelControlState(QString lightId) = 0;
    virtual QCoro::Task<> putLightOnState(QString lightId, bool on) = 0;
    virtual QCoro::Task<> putLightBrightness(QString lightId, int level) = 0;
    // The controller is always asked to identify for 30 s; `duration` is what the caller waits.
    virtual QCoro::Task<> putLightIdentify(QString lightId, bool identify, std::chrono::seconds duration) = 0;
    virtual QCoro::Task<> deleteLight(QString lightId) = 0;
    virtual QCoro::Task<dto::SensorList> getSensorList() = 0;
    virtual QCoro::Task<dto::Sensor> getSensorDetails(QString sensorId) = 0;
    virtual QCoro::Task<bool> getSensorMotionDetection(QString sensorId) = 0;
    virtual QCoro::Task<> putBasicSensorIdentify(
        QString sensorId, bool identify, std::chrono::seconds duration)
        = 0;
    virtual QCoro::Task<> setSensorTags(QString sensorId, QList<QString> tagStrings) = 0;
    // `path` is the "url" of a sensor's technology information, used unchanged.
    virtual QCoro::Task<dto::SensorExtendedTechnologyInfo> getSensorExtendedTechnologyInfo(
        QString path, QSet<int> codesIgnoredByMonitoring)
        = 0;
    virtual QCoro::Task<> deleteSensor(QString sensorId) = 0;
    virtual QCoro::Task<dto::SwitchList> getSwitchList() = 0;
    virtual QCoro::Task<dto::Switch> getSwitchDetails(QString switchId) = 0;
    virtual QCoro::Task<> deleteSwitch(QString switchId) = 0;
    virtual QCoro::Task<dto::DaliDeviceInformationList> getDaliDeviceInformationList(
        QSet<int> codesIgnoredByMonitoring = {})
        = 0;
    // GET `path` + "?showChildren" as a configuration map: the paths below `path` and `path` itself, each
    // with its object.
    virtual QCoro::Task<dto::Json> getSubtree(QString path) = 0;

    // Cache operations: nothing in the plain client.
    virtual void invalidateLight(QString lightId) = 0;
    virtual void invalidateSensor(QString sensorId) = 0;
    virtual void invalidateSwitch(QString switchId) = 0;
    virtual void invalidateSwitchesCache(QString switchId) = 0;
    virtual void invalidateSensorMotionDetectionCache(QString sensorId) = 0;
    virtual void invalidateList() = 0;
    virtual void invalidateByDeviceInterfaceId(QString interfaceId) = 0;
    virtual void invalidateAll() = 0;
    // Fills the sensors' and the switches' lists and records from one subtree read each. What a read could
    // not fill (it failed, or its answer lacked a record) is left to the reads of each one.
    virtual QCoro::Task<> refillSensorsAndSwitches() = 0;
    // How often the client dropped or replaced device lists, records or DALI information it kept: while the
    // count stays, what was read from it still stands (the lights' and inputs' states are not counted). None
    // in the plain client, whose every read asks the controller.
    virtual std::optional<quint64> changes() const = 0;
};

} // namespace infra
