#include "infrastructure/rest_api/aggregated_group/aggregated_group.h"

#include "foundation/async/attempt.h"
#include "infrastructure/rest_api/aggregated_group/all_results.h"
#include "infrastructure/rest_api/dto/record/codec.h"
#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"
#include "misc/logger.h"

#include <stdexcept>

namespace infra {
namespace {

const QString lightSensorGroupType = QStringLiteral("lightsensorgroup");
const QString motionSensorGroupType = QStringLiteral("motionsensorgroup");

// What a new motion-sensor control starts with: light mode throughout, switching both ways, no time-out.
dto::Json defaultMotionSensorControlSettings()
{
    dto::Json outputMode = dto::Json::object();
    outputMode["mode"] = "LightMode";
    outputMode["switchOn"] = "LightMode";
    outputMode["switchOff"] = "LightMode";
    outputMode["autoDefaultScene"] = true;
    dto::Json generalParameters = dto::Json::object();
    generalParameters["outputMode"] = outputMode;
    generalParameters["switchMode"] = dto::Codec<dto::SwitchMode>::write(dto::SwitchMode::switchBoth);
    generalParameters["switchOffTimeout"] = 0;
    dto::Json settings = dto::Json::object();
    settings["generalParameters"] = generalParameters;
    return settings;
}

QString idOf(const dto::TaskModule& module)
{
    return std::visit([](const auto& variant) { return variant.id; }, module);
}

bool linksTo(const dto::TaskModule& module, const QString& targetId)
{
    return std::visit(
        [&targetId](const auto& variant) {
            for (const dto::Link& link : variant.links) {
                if (link.id == targetId)
                    return true;
            }
            return false;
        },
        module);
}

std::optional<QString> inputSwitchIdOf(const dto::TaskModule& module)
{
    if (const auto* touchDim = std::get_if<dto::TouchDim>(&module))
        return touchDim->inputSwitchId();
    if (const auto* colorTouchDim = std::get_if<dto::ColorTouchDim>(&module))
        return colorTouchDim->inputSwitchId();
    return std::nullopt;
}

const QString& requireSensorGroup(const std::optional<QString>& sensorGroupId)
{
    if (!sensorGroupId)
        throw std::logic_error("The sensor group of the aggregated group does not exist");
    return *sensorGroupId;
}

QList<QString> listOf(const AggregatedGroup::Ids& ids)
{
    return QList<QString>(ids.begin(), ids.end());
}

void logLinkRemovalFailure()
{
    foundation::log(QStringLiteral("Could not resolve Links between taskmodules or Links do not exist"),
        foundation::LogLevel::warning);
}

} // namespace

AggregatedGroup::AggregatedGroup(std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
    std::shared_ptr<ISensorGroupRestApi> sensorGroupApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping,
    std::shared_ptr<IGroupRestApi> groupApi, std::shared_ptr<const HclDefaultCurve> defaultCurve,
    QString groupId, QString groupName)
    : m_taskModuleApi(std::move(taskModuleApi))
    , m_sensorGroupApi(std::move(sensorGroupApi))
    , m_taskModuleMapping(std::move(taskModuleMapping))
    , m_groupApi(std::move(groupApi))
    , m_defaultCurve(std::move(defaultCurve))
    , m_groupId(std::move(groupId))
    , m_groupName(std::move(groupName))
{
}

void AggregatedGroup::addTouchDimTaskModule(const QString& moduleId)
{
    m_touchDimIds.insert(moduleId);
}

void AggregatedGroup::addHclSequencer(const QString& moduleId)
{
    m_hclSequencerIds.insert(moduleId);
}

void AggregatedGroup::setMotionSensorTaskModuleAndSensorGroup(
    const QString& moduleId, const QString& sensorGroupId)
{
    m_motionSensorControlId = moduleId;
    m_motionSensorGroupId = sensorGroupId;
}

void AggregatedGroup::setAutomaticLightControlTaskModuleAndSensorGroup(
    const QString& moduleId, const QString& sensorGroupId)
{
    m_automaticLightControlId = moduleId;
    m_lightSensorGroupId = sensorGroupId;
}

QString AggregatedGroup::nameFor(const QString& kind) const
{
    return kind + QStringLiteral(" for group ") + m_groupName;
}

QCoro::Task<std::optional<dto::AutomaticLightControl>> AggregatedGroup::automaticLightControlDto()
{
    auto self = shared_from_this();
    if (!m_automaticLightControlId)
        co_return std::nullopt;
    auto read = m_taskModuleApi->getTaskModule(*m_automaticLightControlId);
    const dto::TaskModule module = co_await std::move(read);
    co_return std::get<dto::AutomaticLightControl>(module);
}

QCoro::Task<std::optional<dto::MotionSensorControl>> AggregatedGroup::motionSensorControlDto()
{
    auto self = shared_from_this();
    if (!m_motionSensorControlId)
        co_return std::nullopt;
    auto read = m_taskModuleApi->getTaskModule(*m_motionSensorControlId);
    const dto::TaskModule module = co_await std::move(read);
    co_return std::get<dto::MotionSensorControl>(module);
}

QCoro::Task<QList<dto::ColorSequencer>> AggregatedGroup::hclSequencersDtos()
{
    auto self = shared_from_this();
    std::vector<QCoro::Task<dto::TaskModule>> reads;
    for (const QString& moduleId : m_hclSequencerIds)
        reads.push_back(m_taskModuleApi->getTaskModule(moduleId));
    auto all = allResults(std::move(reads));
    const QList<dto::TaskModule> modules = co_await std::move(all);
    QList<dto::ColorSequencer> sequencers;
    for (const dto::TaskModule& module : modules)
        sequencers.append(std::get<dto::ColorSequencer>(module));
    co_return sequencers;
}

QCoro::Task<std::optional<dto::SensorGroup>> AggregatedGroup::sensorGroupDto(
    std::optional<QString> sensorGroupId)
{
    auto self = shared_from_this();
    if (!sensorGroupId)
        co_return std::nullopt;
    auto read = m_sensorGroupApi->getSensorGroup(*sensorGroupId);
    dto::SensorGroup group = co_await std::move(read);
    co_return group;
}

QCoro::Task<std::optional<dto::SensorGroup>> AggregatedGroup::lightSensorGroupDto()
{
    return sensorGroupDto(m_lightSensorGroupId);
}

QCoro::Task<std::optional<dto::SensorGroup>> AggregatedGroup::motionSensorGroupDto()
{
    return sensorGroupDto(m_motionSensorGroupId);
}

QCoro::Task<AggregatedGroup::Ids> AggregatedGroup::touchDimInputSwitchIds()
{
    auto self = shared_from_this();
    std::vector<QCoro::Task<dto::TaskModule>> reads;
    for (const QString& moduleId : m_touchDimIds)
        reads.push_back(m_taskModuleApi->getTaskModule(moduleId));
    auto all = allResults(std::move(reads));
    const QList<dto::TaskModule> modules = co_await std::move(all);
    Ids switchIds;
    for (const dto::TaskModule& module : modules) {
        if (const std::optional<QString> switchId = inputSwitchIdOf(module))
            switchIds.insert(*switchId);
    }
    co_return switchIds;
}

QCoro::Task<> AggregatedGroup::finalizeConfiguration()
{
    auto self = shared_from_this();
    auto automatic = ensureControl(Control(dto::TaskModuleType::automaticlightcontrol,
        QStringLiteral("automaticlightcontrol"), lightSensorGroupType,
        &AggregatedGroup::m_automaticLightControlId, &AggregatedGroup::m_lightSensorGroupId, std::nullopt));
    co_await std::move(automatic);
    auto motion = ensureControl(
        Control(dto::TaskModuleType::motionsensorcontrol, QStringLiteral("motionsensorcontrol"),
            motionSensorGroupType, &AggregatedGroup::m_motionSensorControlId,
            &AggregatedGroup::m_motionSensorGroupId, defaultMotionSensorControlSettings()));
    co_await std::move(motion);
    auto controls = ensureLink(m_automaticLightControlId, m_motionSensorControlId);
    co_await std::move(controls);
    const Ids touchDimIds = m_touchDimIds;
    for (const QString& touchDimId : touchDimIds) {
        auto fromAutomatic = ensureLink(m_automaticLightControlId, touchDimId);
        co_await std::move(fromAutomatic);
        auto fromMotion = ensureLink(m_motionSensorControlId, touchDimId);
        co_await std::move(fromMotion);
    }
    const Ids sequencerIds = m_hclSequencerIds;
    for (const QString& sequencerId : sequencerIds) {
        auto toAutomatic = ensureLink(sequencerId, m_automaticLightControlId);
        co_await std::move(toAutomatic);
    }
}

// A missing control is created with its sensor group as input and the light group as output. A new
// automatic light control keeps the controller's own defaults; a motion-sensor control gets ours.
QCoro::Task<> AggregatedGroup::ensureControl(Control control)
{
    auto self = shared_from_this();
    if (this->*control.moduleId)
        co_return;
    auto created = m_taskModuleMapping->createTaskModule(control.type, nameFor(control.typeName));
    const QString moduleId = co_await std::move(created);
    this->*control.moduleId = moduleId;
    if (control.settings) {
        auto settings = m_taskModuleApi->putTaskModuleData(moduleId, *control.settings);
        co_await std::move(settings);
    }
    auto createdGroup
        = m_sensorGroupApi->createSensorGroup(nameFor(control.sensorGroupType), control.sensorGroupType);
    const QString sensorGroupId = co_await std::move(createdGroup);
    this->*control.sensorGroupId = sensorGroupId;
    auto input = m_taskModuleApi->setTaskModuleInputSensorGroup(moduleId, sensorGroupId);
    co_await std::move(input);
    auto output = m_taskModuleApi->addOutputGroupToTaskModule(moduleId, m_groupId);
    co_await std::move(output);
}

// One read, and a write only when the link is missing.
QCoro::Task<> AggregatedGroup::ensureLink(std::optional<QString> sourceId, std::optional<QString> targetId)
{
    auto self = shared_from_this();
    if (!sourceId || !targetId)
        co_return;
    auto read = m_taskModuleApi->getTaskModule(*sourceId);
    const dto::TaskModule source = co_await std::move(read);
    if (linksTo(source, *targetId))
        co_return;
    auto linked = m_taskModuleApi->linkTaskModules(*sourceId, *targetId);
    co_await std::move(linked);
}

QCoro::Task<std::optional<QString>> AggregatedGroup::touchDimIdOf(QString switchId)
{
    auto self = shared_from_this();
    auto found = m_taskModuleMapping->getTaskModulesBySwitchId(std::move(switchId));
    const QList<dto::TaskModule> modules = co_await std::move(found);
    if (modules.isEmpty())
        co_return std::nullopt;
    co_return idOf(modules.first());
}

QCoro::Task<> AggregatedGroup::addSwitch(domain::BasicSwitch basicSwitch)
{
    auto self = shared_from_this();
    auto found = touchDimIdOf(basicSwitch.id());
    const std::optional<QString> touchDimId = co_await std::move(found);
    if (touchDimId) {
        auto output = m_taskModuleApi->addOutputGroupToTaskModule(*touchDimId, m_groupId);
        co_await std::move(output);
        m_touchDimIds.insert(*touchDimId);
        auto activated = m_taskModuleApi->activateTaskModule(*touchDimId);
        co_await std::move(activated);
    }
    auto finalized = finalizeConfiguration();
    co_await std::move(finalized);
}

QCoro::Task<> AggregatedGroup::removeSwitch(domain::BasicSwitch basicSwitch, bool removeIdFromListOnly)
{
    auto self = shared_from_this();
    auto found = touchDimIdOf(basicSwitch.id());
    const std::optional<QString> touchDimId = co_await std::move(found);
    if (!touchDimId)
        co_return;
    m_touchDimIds.remove(*touchDimId);
    if (removeIdFromListOnly)
        co_return;
    auto unlinked = foundation::attempt(removeLinksTo(*touchDimId));
    const foundation::Attempt<std::monostate> unlinking = co_await std::move(unlinked);
    if (unlinking.failed())
        logLinkRemovalFailure();
    auto output = m_taskModuleApi->removeTaskModuleOutputGroup(*touchDimId, m_groupId);
    co_await std::move(output);
}

QCoro::Task<> AggregatedGroup::removeLinksTo(QString touchDimId)
{
    auto self = shared_from_this();
    if (m_motionSensorControlId) {
        auto fromMotion = m_taskModuleApi->removeLinkFromTaskModule(*m_motionSensorControlId, touchDimId);
        co_await std::move(fromMotion);
    }
    if (m_automaticLightControlId) {
        auto fromAutomatic
            = m_taskModuleApi->removeLinkFromTaskModule(*m_automaticLightControlId, touchDimId);
        co_await std::move(fromAutomatic);
    }
}

QCoro::Task<> AggregatedGroup::addLightSensor(domain::LightSensor sensor)
{
    return m_sensorGroupApi->addSensorToSensorGroup(sensor.id(), requireSensorGroup(m_lightSensorGroupId));
}

QCoro::Task<> AggregatedGroup::removeLightSensor(domain::LightSensor sensor)
{
    return m_sensorGroupApi->removeSensorFromSensorGroup(
        sensor.id(), requireSensorGroup(m_lightSensorGroupId));
}

QCoro::Task<> AggregatedGroup::addMotionSensor(domain::MotionSensor sensor)
{
    return m_sensorGroupApi->addSensorToSensorGroup(sensor.id(), requireSensorGroup(m_motionSensorGroupId));
}

QCoro::Task<> AggregatedGroup::removeMotionSensor(domain::MotionSensor sensor)
{
    return m_sensorGroupApi->removeSensorFromSensorGroup(
        sensor.id(), requireSensorGroup(m_motionSensorGroupId));
}

QCoro::Task<bool> AggregatedGroup::supportsHcl()
{
    auto self = shared_from_this();
    auto listed = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(listed);
    for (const dto::Group& group : list.groups) {
        if (group.id == m_groupId)
            co_return group.type == u"colorgroup";
    }
    co_return false;
}

QCoro::Task<> AggregatedGroup::addHclIfNecessary()
{
    auto self = shared_from_this();
    auto checked = supportsHcl();
    const bool supported = co_await std::move(checked);
    // A group never gets a second curve.
    if (!supported || !m_hclSequencerIds.isEmpty())
        co_return;
    auto created
        = m_taskModuleApi->createTaskModule(QStringLiteral("colorsequencer"), nameFor(QStringLiteral("HCL")));
    const QString moduleId = co_await std::move(created);
    auto curve = m_taskModuleApi->postTaskModuleData(moduleId, m_defaultCurve->asJson());
    co_await std::move(curve);
    auto output = m_taskModuleApi->addOutputGroupToTaskModule(moduleId, m_groupId);
    co_await std::move(output);
    m_hclSequencerIds.insert(moduleId);
    auto finalized = finalizeConfiguration();
    co_await std::move(finalized);
}

QCoro::Task<> AggregatedGroup::removeHcl()
{
    auto self = shared_from_this();
    auto deleted = m_taskModuleMapping->deleteTaskModules(listOf(m_hclSequencerIds));
    co_await std::move(deleted);
    m_hclSequencerIds.clear();
}

QCoro::Task<> AggregatedGroup::delete_()
{
    auto self = shared_from_this();
    if (m_automaticLightControlId) {
        auto deleted = m_taskModuleMapping->deleteTaskModules(QList<QString>(1, *m_automaticLightControlId));
        co_await std::move(deleted);
        auto deletedGroup = m_sensorGroupApi->deleteSensorGroup(requireSensorGroup(m_lightSensorGroupId));
        co_await std::move(deletedGroup);
    }
    if (m_motionSensorControlId) {
        auto deleted = m_taskModuleMapping->deleteTaskModules(QList<QString>(1, *m_motionSensorControlId));
        co_await std::move(deleted);
        auto deletedGroup = m_sensorGroupApi->deleteSensorGroup(requireSensorGroup(m_motionSensorGroupId));
        co_await std::move(deletedGroup);
    }
    if (!m_hclSequencerIds.isEmpty()) {
        auto deleted = m_taskModuleMapping->deleteTaskModules(listOf(m_hclSequencerIds));
        co_await std::move(deleted);
    }
}

} // namespace infra
