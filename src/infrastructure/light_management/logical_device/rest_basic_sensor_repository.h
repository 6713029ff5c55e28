#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/dto/sensors/sensor.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <memory>

namespace infra {

// The controller's light and presence sensors as domain sensors (each held as a LogicalDeviceValue), and
// the one sensor attribute the application writes, the user description. Keeps the descriptions last read
// by technology URL, so every logical sensor of one piece of hardware shows the same description.
class RestBasicSensorRepository : public std::enable_shared_from_this<RestBasicSensorRepository>
{
public:
    using SensorSet = foundation::OrderedSet<domain::LogicalDeviceValue>;

    RestBasicSensorRepository(
        std::shared_ptr<IDeviceRestApi> deviceApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping);

    QCoro::Task<SensorSet> findAll();
    QCoro::Task<SensorSet> findByIds(foundation::OrderedSet<QString> ids);
    // Both must be sensors. Writes the description when it changed; the sensor as the controller now reports
    // it.
    QCoro::Task<domain::LogicalDeviceValue> applyChangedAttributes(
        domain::LogicalDeviceValue stored, domain::LogicalDeviceValue changed);

private:
    QCoro::Task<SensorSet> convert(QList<dto::Sensor> records);
    QCoro::Task<QList<dto::Sensor>> withExtendedInformation(QList<dto::Sensor> details);
    QCoro::Task<> writeUserDescription(QString sensorId, std::optional<QString> description);
    void rememberUserDescriptions(const QList<dto::Sensor>& details);

    std::shared_ptr<IDeviceRestApi> m_deviceApi;
    std::shared_ptr<TaskModuleMapping> m_taskModuleMapping;
    QHash<QString, QString> m_userDescriptions;
};

} // namespace infra
