#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/time_slice.h"

#include <QHash>

namespace infra {
namespace {

// The outputs a module names, when it has any.
const std::optional<QList<dto::Output>>& outputsOf(const dto::TaskModule& module)
{
    return std::visit(
        [](const auto& variant) -> const std::optional<QList<dto::Output>>& { return variant.outputs; },
        module);
}

// The modules that output to each group, in list order and each once: every group's build then looks
// only at its own modules instead of at every module of the controller.
QHash<QString, QList<const dto::TaskModule*>> modulesByGroup(const QList<dto::TaskModule>& modules)
{
    QHash<QString, QList<const dto::TaskModule*>> byGroup;
    for (const dto::TaskModule& module : modules) {
        const auto& outputs = outputsOf(module);
        if (!outputs)
            continue;
        for (const dto::Output& output : *outputs) {
            QList<const dto::TaskModule*>& ofGroup = byGroup[output.id];
            if (ofGroup.isEmpty() || ofGroup.constLast() != &module)
                ofGroup.append(&module);
        }
    }
    return byGroup;
}

// A colour sequencer that runs basic lighting is not an HCL curve.
bool isHclCurve(const dto::ColorSequencer& sequencer)
{
    return !(sequencer.type == dto::TaskModuleType::colorsequencer
        && sequencer.name.contains(QStringLiteral("Basic Lighting")));
}

[[noreturn]] void throwGroupNotFound(const QString& ids)
{
    throw domain::DomainErrorException(domain::DomainError::wrongConfiguration,
        QStringLiteral("Group DTO(") + ids + QStringLiteral(") not found in List."));
}

} // namespace

AggregatedGroupMapping::AggregatedGroupMapping(std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
    std::shared_ptr<ISensorGroupRestApi> sensorGroupApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping,
    std::shared_ptr<IGroupRestApi> groupApi, std::shared_ptr<const HclDefaultCurve> defaultCurve)
    : m_taskModuleApi(std::move(taskModuleApi))
    , m_sensorGroupApi(std::move(sensorGroupApi))
    , m_taskModuleMapping(std::move(taskModuleMapping))
    , m_groupApi(std::move(groupApi))
    , m_defaultCurve(std::move(defaultCurve))
{
}

QCoro::Task<AggregatedGroupMapping::AggregatedGroups> AggregatedGroupMapping::findAll()
{
    auto self = shared_from_this();
    auto locking = m_lock.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto listed = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(listed);
    auto built = build(list.groups);
    AggregatedGroups groups = co_await std::move(built);
    co_return groups;
}

QCoro::Task<std::shared_ptr<AggregatedGroup>> AggregatedGroupMapping::findByGroupId(QString groupId)
{
    auto self = shared_from_this();
    auto locking = m_lock.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto listed = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(listed);
    const auto found = std::ranges::find_if(
        list.groups, [&groupId](const dto::Group& group) { return group.id == groupId; });
    if (found == list.groups.end())
        throwGroupNotFound(groupId);
    auto built = build(QList<dto::Group>(1, *found));
    const AggregatedGroups groups = co_await std::move(built);
    co_return groups.first();
}

QCoro::Task<AggregatedGroupMapping::AggregatedGroups> AggregatedGroupMapping::findByGroupIds(
    QList<QString> groupIds)
{
    auto self = shared_from_this();
    if (groupIds.isEmpty())
        co_return AggregatedGroups();
    auto locking = m_lock.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto listed = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(listed);
    QList<dto::Group> kept;
    for (const dto::Group& group : list.groups) {
        if (groupIds.contains(group.id))
            kept.append(group);
    }
    if (kept.isEmpty())
        throwGroupNotFound(u'[' + groupIds.join(QStringLiteral(", ")) + u']');
    auto built = build(kept);
    AggregatedGroups groups = co_await std::move(built);
    co_return groups;
}

QCoro::Task<> AggregatedGroupMapping::delete_(QString groupId)
{
    auto self = shared_from_this();
    auto found = findByGroupId(std::move(groupId));
    const std::shared_ptr<AggregatedGroup> group = co_await std::move(found);
    auto deleted = group->delete_();
    co_await std::move(deleted);
}

// Groups are finalised one after the other; the caller holds the lock.
QCoro::Task<AggregatedGroupMapping::AggregatedGroups> AggregatedGroupMapping::build(QList<dto::Group> groups)
{
    auto self = shared_from_this();
    // Groups whose automation is complete finish without waiting: pauses keep hundreds of them from
    // holding up the event loop. The slice starts before the reads of the modules, which take milliseconds
    // of the same turn on a large installation.
    foundation::TimeSlice slice;
    auto read = m_taskModuleMapping->getTaskModuleList();
    const QList<dto::TaskModule> modules = co_await std::move(read);
    const auto byGroup = modulesByGroup(modules);
    AggregatedGroups built;
    for (const dto::Group& record : groups) {
        auto group = std::make_shared<AggregatedGroup>(m_taskModuleApi, m_sensorGroupApi, m_taskModuleMapping,
            m_groupApi, m_defaultCurve, record.id, record.name);
        applyTaskModules(*group, byGroup.value(record.id));
        auto finalized = group->finalizeConfiguration();
        co_await std::move(finalized);
        built.append(group);
        co_await slice.pause();
    }
    co_return built;
}

// Later controls of one kind replace earlier ones; modules without a usable input are not taken.
void AggregatedGroupMapping::applyTaskModules(
    AggregatedGroup& group, const QList<const dto::TaskModule*>& modules) const
{
    for (const dto::TaskModule* moduleOfGroup : modules) {
        const dto::TaskModule& module = *moduleOfGroup;
        if (const auto* touchDim = std::get_if<dto::TouchDim>(&module)) {
            if (touchDim->inputSwitchId())
                group.addTouchDimTaskModule(touchDim->id);
        } else if (const auto* colorTouchDim = std::get_if<dto::ColorTouchDim>(&module)) {
            if (colorTouchDim->inputSwitchId())
                group.addTouchDimTaskModule(colorTouchDim->id);
        } else if (const auto* motion = std::get_if<dto::MotionSensorControl>(&module)) {
            if (const auto sensorGroupId = motion->inputSensorGroupId())
                group.setMotionSensorTaskModuleAndSensorGroup(motion->id, *sensorGroupId);
        } else if (const auto* automatic = std::get_if<dto::AutomaticLightControl>(&module)) {
            if (const auto sensorGroupId = automatic->inputSensorGroupId())
                group.setAutomaticLightControlTaskModuleAndSensorGroup(automatic->id, *sensorGroupId);
        } else if (const auto* sequencer = std::get_if<dto::ColorSequencer>(&module)) {
            if (isHclCurve(*sequencer))
                group.addHclSequencer(sequencer->id);
        }
    }
}

} // namespace infra
