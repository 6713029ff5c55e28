/*
 * Implements the device interface by sending every read to the controller, with no cache in
 * between. The base class is inherited privately: its request helpers serve the implementation,
 * and users see only the IDeviceRestApi side. Code written against that interface may call the
 * invalidations and the refill in any order, as they have no effect here.
 */
#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

namespace infra {

// The plain device client: one request per operation, no state.
class DeviceRestApi : public IDeviceRestApi, private BaseRestApi
{
public:
    DeviceRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::LightList> getLightList() override;
    QCoro::Task<dto::Light> getLightDetails(QString lightId) override;
    QCoro::Task<dto::LightParameterOnOff> getLightOnOffState(QString lightId) override;
    QCoro::Task<dto::LightParameterLevelControl> getLightLevelControlState(QString lightId) override;
    QCoro::Task<> putLightOnState(QString lightId, bool on) override;
    QCoro::Task<> putLightBrightness(QString lightId, int level) override;
    // The duration is accepted to satisfy the interface and has no influence on the request; the
    // same holds for putBasicSensorIdentify.
    QCoro::Task<> putLightIdentify(QString lightId, bool identify, std::chrono::seconds duration) override;
    QCoro::Task<> deleteLight(QString lightId) override;
    QCoro::Task<dto::SensorList> getSensorList() override;
    QCoro::Task<dto::Sensor> getSensorDetails(QString sensorId) override;
    QCoro::Task<bool> getSensorMotionDetection(QString sensorId) override;
    QCoro::Task<> putBasicSensorIdentify(
        QString sensorId, bool identify, std::chrono::seconds duration) override;
    QCoro::Task<> setSensorTags(QString sensorId, QList<QString> tagStrings) override;
    QCoro::Task<dto::SensorExtendedTechnologyInfo> getSensorExtendedTechnologyInfo(
        QString path, QSet<int> codesIgnoredByMonitoring) override;
    QCoro::Task<> deleteSensor(QString sensorId) override;
    QCoro::Task<dto::SwitchList> getSwitchList() override;
    QCoro::Task<dto::Switch> getSwitchDetails(QString switchId) override;
    QCoro::Task<> deleteSwitch(QString switchId) override;
    // A default argument is taken from the static type of the call, not from the override that
    // runs. This one must therefore stay equal to the one in IDeviceRestApi.
    QCoro::Task<dto::DaliDeviceInformationList> getDaliDeviceInformationList(
        QSet<int> codesIgnoredByMonitoring = {}) override;
    // Decoded in a worker: a collection with hundreds of records.
    QCoro::Task<dto::Json> getSubtree(QString path) override;

    // With nothing kept there is nothing to drop: the next read asks the controller in any case.
    void invalidateLight(QString) override { }
    void invalidateSensor(QString) override { }
    void invalidateSwitch(QString) override { }
    void invalidateSwitchesCache(QString) override { }
    void invalidateSensorMotionDetectionCache(QString) override { }
    void invalidateList() override { }
    void invalidateByDeviceInterfaceId(QString) override { }
    void invalidateAll() override { }
    QCoro::Task<> refillSensorsAndSwitches() override;
    // No value, rather than a fixed number: a count that stays the same would tell the caller that
    // what it read earlier still stands, which this client cannot know.
    std::optional<quint64> changes() const override { return std::nullopt; }
};

} // namespace infra
