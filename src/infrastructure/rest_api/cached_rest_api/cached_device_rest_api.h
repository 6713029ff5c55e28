#pragma once

#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"
#include "infrastructure/rest_api/cached_rest_api/multiple_dto_cache.h"
#include "infrastructure/rest_api/cached_rest_api/single_dto_cache.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

#include <memory>

namespace infra {

// The device client the rest of the system sees: lights, sensors and switches from caches.
class CachedDeviceRestApi : public IDeviceRestApi, public ICachableApi
{
public:
    explicit CachedDeviceRestApi(std::shared_ptr<IDeviceRestApi> restApi);

    QCoro::Task<dto::LightList> getLightList() override;
    QCoro::Task<dto::Light> getLightDetails(QString lightId) override;
    QCoro::Task<dto::LightParameterOnOff> getLightOnOffState(QString lightId) override;
    QCoro::Task<dto::LightParameterLevelControl> getLightLevelControlState(QString lightId) override;
    QCoro::Task<> putLightOnState(QString lightId, bool on) override;
    QCoro::Task<> putLightBrightness(QString lightId, int level) override;
    QCoro::Task<> putLightIdentify(QString lightId, bool identify, std::chrono::seconds duration) override;
    QCoro::Task<> deleteLight(QString lightId) override;
    QCoro::Task<dto::SensorList> getSensorList() override;
    QCoro::Task<dto::Sensor> getSensorDetails(QString sensorId) override;
    QCoro::Task<bool> getSensorMotionDetection(QString sensorId) override;
    QCoro::Task<> putBasicSensorIdentify(
        QString sensorId, bool identify, std::chrono::seconds duration) override;
    QCoro::Task<> setSensorTags(QString sensorId, QList<QString> tagStrings) override;
    // Cached under the path; the ignored codes of the first reader are the ones sent.
    QCoro::Task<dto::SensorExtendedTechnologyInfo> getSensorExtendedTechnologyInfo(
        QString path, QSet<int> codesIgnoredByMonitoring) override;
    QCoro::Task<> deleteSensor(QString sensorId) override;
    QCoro::Task<dto::SwitchList> getSwitchList() override;
    QCoro::Task<dto::Switch> getSwitchDetails(QString switchId) override;
    QCoro::Task<> deleteSwitch(QString switchId) override;
    // Cached as one value; the ignored codes of the first reader are the ones sent.
    QCoro::Task<dto::DaliDeviceInformationList> getDaliDeviceInformationList(
        QSet<int> codesIgnoredByMonitoring = {}) override;
    // Not cached: what the caches take from it is filled by refillSensorsAndSwitches.
    QCoro::Task<dto::Json> getSubtree(QString path) override;

    void invalidateLight(QString lightId) override;
    void invalidateSensor(QString sensorId) override;
    void invalidateSwitch(QString switchId) override;
    void invalidateSwitchesCache(QString switchId) override;
    void invalidateSensorMotionDetectionCache(QString sensorId) override;
    void invalidateList() override;
    // The lists and states at once; each cached light, sensor and switch of the interface once its read
    // has finished.
    void invalidateByDeviceInterfaceId(QString interfaceId) override;
    void invalidateAll() override;
    // The records as the whole configuration gives them, so a reload needs two requests instead of one per
    // sensor and switch. A failed read or fill is logged; the reads of each one then ask for the rest.
    QCoro::Task<> refillSensorsAndSwitches() override;
    // The changes of the caches of lists, records and DALI information added up.
    std::optional<quint64> changes() const override;
    CacheFill readShowChildren(const ConfigurationEntries& configuration) const override;

private:
    struct Caches
    {
        SingleDtoCache<dto::LightList> lightList;
        MultipleDtoCache<dto::Light> lightDetails;
        MultipleDtoCache<dto::LightParameterOnOff> lightOnOff;
        MultipleDtoCache<dto::LightParameterLevelControl> lightLevelControl;
        SingleDtoCache<dto::SensorList> sensorList;
        MultipleDtoCache<dto::Sensor> sensorDetails;
        MultipleDtoCache<dto::SensorExtendedTechnologyInfo> sensorExtendedTechnologyInfo;
        MultipleDtoCache<bool> sensorMotionDetection;
        SingleDtoCache<dto::SwitchList> switchList;
        MultipleDtoCache<dto::Switch> switchDetails;
        SingleDtoCache<dto::DaliDeviceInformationList> daliDeviceInformationList;

        void invalidateGeneral();
        quint64 changes() const;
        static void readLights(const std::shared_ptr<Caches>& caches,
            const ConfigurationEntries& configuration, CacheFill& fill);
        static void readSensors(const std::shared_ptr<Caches>& caches,
            const ConfigurationEntries& configuration, CacheFill& fill);
        static void readSwitches(const std::shared_ptr<Caches>& caches,
            const ConfigurationEntries& configuration, CacheFill& fill);
    };

    using FillReader = void (*)(const std::shared_ptr<Caches>&, const ConfigurationEntries&, CacheFill&);
    static QCoro::Task<> refillFromSubtree(std::shared_ptr<Caches> caches,
        std::shared_ptr<IDeviceRestApi> restApi, QString path, FillReader read);

    std::shared_ptr<IDeviceRestApi> m_restApi;
    std::shared_ptr<Caches> m_caches = std::make_shared<Caches>();
};

} // namespace infra
