#pragma once

#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/aggregated_group/hcl_default_curve.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group.h"
#include "infrastructure/rest_api/dto/task_modules/task_module.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace infra {

// One light group together with the automation the controller runs for it: the touch dims of its
// push-buttons, the automatic light control and the motion-sensor control with their sensor groups, and
// its HCL colour sequencers. Built only by AggregatedGroupMapping; compared by identity.
class AggregatedGroup : public std::enable_shared_from_this<AggregatedGroup>
{
public:
    using Ids = foundation::OrderedSet<QString>;

    AggregatedGroup(std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
        std::shared_ptr<ISensorGroupRestApi> sensorGroupApi,
        std::shared_ptr<TaskModuleMapping> taskModuleMapping, std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<const HclDefaultCurve> defaultCurve, QString groupId, QString groupName);

    const QString& groupId() const { return m_groupId; }
    const QString& groupName() const { return m_groupName; }
    const Ids& touchDimIds() const { return m_touchDimIds; }
    const std::optional<QString>& motionSensorControlId() const { return m_motionSensorControlId; }
    const std::optional<QString>& motionSensorGroupId() const { return m_motionSensorGroupId; }
    const std::optional<QString>& automaticLightControlId() const { return m_automaticLightControlId; }
    const std::optional<QString>& lightSensorGroupId() const { return m_lightSensorGroupId; }
    const Ids& hclSequencerIds() const { return m_hclSequencerIds; }

    // Used while the mapping builds the group; they change fields only.
    void addTouchDimTaskModule(const QString& moduleId);
    void addHclSequencer(const QString& moduleId);
    void setMotionSensorTaskModuleAndSensorGroup(const QString& moduleId, const QString& sensorGroupId);
    void setAutomaticLightControlTaskModuleAndSensorGroup(
        const QString& moduleId, const QString& sensorGroupId);

    // Reads through the clients; a module of another kind than asked for is a type error.
    QCoro::Task<std::optional<dto::AutomaticLightControl>> automaticLightControlDto();
    QCoro::Task<std::optional<dto::MotionSensorControl>> motionSensorControlDto();
    QCoro::Task<QList<dto::ColorSequencer>> hclSequencersDtos();
    QCoro::Task<std::optional<dto::SensorGroup>> lightSensorGroupDto();
    QCoro::Task<std::optional<dto::SensorGroup>> motionSensorGroupDto();
    QCoro::Task<Ids> touchDimInputSwitchIds();

    // Creates the controls and sensor groups that are missing and the links between the modules.
    QCoro::Task<> finalizeConfiguration();
    QCoro::Task<> addSwitch(domain::BasicSwitch basicSwitch);
    QCoro::Task<> removeSwitch(domain::BasicSwitch basicSwitch, bool removeIdFromListOnly = false);
    QCoro::Task<> addLightSensor(domain::LightSensor sensor);
    QCoro::Task<> removeLightSensor(domain::LightSensor sensor);
    QCoro::Task<> addMotionSensor(domain::MotionSensor sensor);
    QCoro::Task<> removeMotionSensor(domain::MotionSensor sensor);
    // Adds one HCL curve to a colour group that has none.
    QCoro::Task<> addHclIfNecessary();
    QCoro::Task<> removeHcl();
    // Deletes the group's controls, their sensor groups and its HCL curves; the touch dims stay with their
    // push-buttons.
    QCoro::Task<> delete_();

private:
    // What tells the two controls apart: the kind, the sensor group, where the ids go, the first settings.
    struct Control
    {
        Control(dto::TaskModuleType type, QString typeName, QString sensorGroupType,
            std::optional<QString> AggregatedGroup::*moduleId,
            std::optional<QString> AggregatedGroup::*sensorGroupId, std::optional<dto::Json> settings)
            : type(type)
            , typeName(std::move(typeName))
            , sensorGroupType(std::move(sensorGroupType))
            , moduleId(moduleId)
            , sensorGroupId(sensorGroupId)
            , settings(std::move(settings))
        {
        }

        dto::TaskModuleType type;
        QString typeName;
        QString sensorGroupType;
        std::optional<QString> AggregatedGroup::*moduleId;
        std::optional<QString> AggregatedGroup::*sensorGroupId;
        std::optional<dto::Json> settings;
    };

    QCoro::Task<> ensureControl(Control control);
    QCoro::Task<> ensureLink(std::optional<QString> sourceId, std::optional<QString> targetId);
    QCoro::Task<> removeLinksTo(QString touchDimId);
    QCoro::Task<std::optional<QString>> touchDimIdOf(QString switchId);
    QCoro::Task<bool> supportsHcl();
    QCoro::Task<std::optional<dto::SensorGroup>> sensorGroupDto(std::optional<QString> sensorGroupId);
    QString nameFor(const QString& kind) const;

    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<ISensorGroupRestApi> m_sensorGroupApi;
    std::shared_ptr<TaskModuleMapping> m_taskModuleMapping;
    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<const HclDefaultCurve> m_defaultCurve;
    QString m_groupId;
    QString m_groupName;
    Ids m_touchDimIds;
    std::optional<QString> m_motionSensorControlId;
    std::optional<QString> m_motionSensorGroupId;
    std::optional<QString> m_automaticLightControlId;
    std::optional<QString> m_lightSensorGroupId;
    Ids m_hclSequencerIds;
};

} // namespace infra
