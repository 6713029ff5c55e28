/*
 * Serves the light group repository: reads become controller lookups whose result is published as
 * repository state, and edits become single requests followed by a new read. Reads that need
 * assembled groups pass through refresh, which queues on m_refreshLock and lets refreshLocked
 * list, filter, look up automation, assemble and publish. fetchGroupNames and count need only the
 * group list and leave the published state alone. An edit writes just the differences between the
 * stored and the desired group. Each coroutine holds `self` so the object outlives its
 * suspensions, which requires the repository to be owned by a shared_ptr before a call.
 */
#include "infrastructure/light_management/group/rest_group_repository.h"

#include "domain/light_management/group/group_color.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/rest_api/dto/tags/tags_extensions.h"
#include "misc/logger.h"

#include <exception>

namespace infra {
namespace {

using domain::Group;
using domain::LightFunctionState;
using domain::LightFunctionType;
using GroupSet = domain::GroupRepository::GroupSet;

GroupSet toSet(const QList<Group>& groups)
{
    GroupSet set;
    for (const Group& group : groups)
        set.insert(group);
    return set;
}

// Outside the coroutines: g++ 12 rejects braced lists inside their bodies.
Group createdGroup(const QString& id, const Group& given)
{
    // Carries over only the id, name and colour, because create sends nothing else of `given` to
    // the controller.
    return Group({ .id = id,
        .name = domain::GroupName::withoutValidation(given.name().text()),
        .color = given.color() });
}

// The whole tag set of a group just created, with the colour turned into its ARGB value first. An
// existing group goes through writeColor instead, which keeps its other tags.
foundation::OrderedSet<dto::Tag> colorTagOnly(int color)
{
    foundation::OrderedSet<dto::Tag> tags;
    tags.insert(dto::Tag::color(domain::argbOfGroupColor(color)));
    return tags;
}

// Lists the light control first, then the motion sensor control, then the HCL sequencers, skipping
// what the group lacks: light control "a", no motion control and sequencers "h1" and "h2" give a,
// h1, h2.
QList<QString> automaticControlIds(const AggregatedGroup& aggregated)
{
    QList<QString> ids;
    for (const std::optional<QString>& id :
        { aggregated.automaticLightControlId(), aggregated.motionSensorControlId() }) {
        if (id)
            ids.append(*id);
    }
    for (const QString& id : aggregated.hclSequencerIds())
        ids.append(id);
    return ids;
}

// The set must not be empty when one group is meant, since refresh takes an empty set as a request
// for all groups.
foundation::OrderedSet<QString> onlyId(const QString& id)
{
    foundation::OrderedSet<QString> ids;
    ids.insert(id);
    return ids;
}

// Any function whose state the caller changed, or a group whose light control cannot run, stops every
// automatic control of the group: nothing here ever starts one.
bool automaticControlsToStop(const Group& stored, const Group& desired)
{
    // The loop walks the desired states, so a function found only in `stored` does not count as a
    // change, while one found only in `desired` does.
    const auto& storedStates = stored.lightFunctionStates();
    for (const auto& [function, state] : desired.lightFunctionStates()) {
        const auto held = storedStates.value(function);
        if (!held || *held != state)
            return true;
    }
    // Reached when no state differs. An unavailable light control still asks for the stop, so even
    // a mere rename of such a group deactivates its automation.
    return desired.lightFunctionStates().value(LightFunctionType::automaticLightControl)
        == LightFunctionState::unavailable;
}

// Used where an earlier error is already waiting to be rethrown: the reload's own failure goes to
// the log so that it cannot take the earlier one's place.
void logFailedReload(const QString& what, std::exception_ptr failure)
{
    foundation::log(
        what + QStringLiteral(": ") + foundation::exceptionText(failure), foundation::LogLevel::exception);
}

} // namespace

// Members initialise in declaration order, so the assembler gets its copy of `switches` before the
// device writer's initialiser moves it away. Swapping the two members in the class could leave the
// assembler with an empty pointer.
RestGroupRepository::RestGroupRepository(std::shared_ptr<IGroupRestApi> groupApi,
    std::shared_ptr<ITaskModuleRestApi> taskModuleApi, std::shared_ptr<AggregatedGroupMapping> mapping,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<RestBasicSwitchRepository> switches, std::shared_ptr<TaskModuleMapping> taskModuleMapping,
    std::shared_ptr<RestLightSceneRepository> scenes)
    : m_groupApi(groupApi)
    , m_taskModuleApi(std::move(taskModuleApi))
    , m_mapping(mapping)
    , m_assembler(
          std::make_shared<GroupAssembler>(groupApi, logicalDevices, switches, std::move(taskModuleMapping)))
    , m_deviceWriter(std::make_shared<GroupDeviceWriter>(
          groupApi, mapping, logicalDevices, std::move(switches), std::move(scenes)))
{
}

QCoro::Task<GroupSet> RestGroupRepository::findAll()
{
    auto self = shared_from_this();
    auto refreshing = refresh(foundation::OrderedSet<QString>());
    const QList<Group> groups = co_await std::move(refreshing);
    co_return toSet(groups);
}

QCoro::Task<GroupSet> RestGroupRepository::findByIds(foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    // Without this return, an empty request would reach refresh and be read as "all groups".
    if (ids.isEmpty())
        co_return GroupSet {};
    auto refreshing = refresh(std::move(ids));
    const QList<Group> groups = co_await std::move(refreshing);
    co_return toSet(groups);
}

QCoro::Task<domain::Group> RestGroupRepository::findStored(domain::Group group)
{
    // Must come before the base lookup starts, otherwise that lookup could be answered from the
    // cached records.
    m_groupApi->invalidateGroupRecords(group.id());
    return GroupRepository::findStored(std::move(group));
}

QCoro::Task<GroupSet> RestGroupRepository::findByDeviceId(QString id)
{
    auto self = shared_from_this();
    // Device ids are known only once a group is assembled, so the full set is refreshed and
    // published, and the matches are picked from it afterwards.
    auto refreshing = refresh(foundation::OrderedSet<QString>());
    const QList<Group> groups = co_await std::move(refreshing);
    GroupSet found;
    for (const Group& group : groups) {
        if (group.deviceIds().contains(id))
            found.insert(group);
    }
    co_return found;
}

QCoro::Task<GroupSet> RestGroupRepository::findByRequiredFeatures(domain::FeatureSet features)
{
    auto self = shared_from_this();
    auto refreshing = refresh(foundation::OrderedSet<QString>());
    const QList<Group> groups = co_await std::move(refreshing);
    GroupSet found;
    for (const Group& group : groups) {
        if (group.supportedFeatures().supports(std::nullopt, features))
            found.insert(group);
    }
    co_return found;
}

QCoro::Task<QStringList> RestGroupRepository::fetchGroupNames()
{
    auto self = shared_from_this();
    auto listed = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(listed);
    QStringList names;
    for (const dto::Group& entry : list.groups)
        names.append(entry.name);
    co_return names;
}

QCoro::Task<int> RestGroupRepository::count()
{
    auto self = shared_from_this();
    auto listed = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(listed);
    co_return static_cast<int>(list.groups.size());
}

QCoro::Task<QList<Group>> RestGroupRepository::refresh(foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    // The place in the line is taken now, at the call: refreshes end in the order they were started.
    auto locking = m_refreshLock.lock();
    // The guard lives until this coroutine ends, so the lock covers the reading and the publishing
    // in refreshLocked. Call refreshLocked only from here.
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto refreshing = self->refreshLocked(std::move(ids));
    QList<Group> groups = co_await std::move(refreshing);
    co_return groups;
}

QCoro::Task<QList<Group>> RestGroupRepository::refreshLocked(foundation::OrderedSet<QString> ids)
{
    auto self = shared_from_this();
    auto listed = m_groupApi->getGroupList();
    const dto::GroupList list = co_await std::move(listed);
    QList<dto::Group> entries;
    QList<QString> entryIds;
    for (const dto::Group& entry : list.groups) {
        // Ids missing from the controller's list drop out silently here. For ids {"7"} and listed
        // groups "1" and "2", `entries` stays empty, the aggregated lookup is skipped and an empty
        // list is returned.
        if (ids.isEmpty() || ids.contains(entry.id)) {
            entries.append(entry);
            entryIds.append(entry.id);
        }
    }
    // One lookup of the aggregated groups serves the whole refresh.
    AggregatedGroupMapping::AggregatedGroups aggregated;
    if (ids.isEmpty()) {
        auto lookup = self->m_mapping->findAll();
        aggregated = co_await std::move(lookup);
    } else if (!entries.isEmpty()) {
        auto lookup = self->m_mapping->findByGroupIds(entryIds);
        aggregated = co_await std::move(lookup);
    }
    auto assembling = self->m_assembler->assemble(entries, aggregated);
    QList<Group> groups = co_await std::move(assembling);
    // The repository may have been disposed during the awaits above. A full refresh replaces the
    // published set, which is how deleted groups disappear from it; a partial one knows only some
    // groups and has to be merged.
    if (!self->isDisposed())
        self->setState(ids.isEmpty() ? toSet(groups) : self->mergeState(groups));
    co_return groups;
}

// Two requests in a fixed order: the tags need the id that adding the group returns. If either
// throws, the caller gets the error and no refresh is started.
QCoro::Task<Group> RestGroupRepository::create(Group group)
{
    auto self = shared_from_this();
    auto adding = m_groupApi->addGroup(group.name().text());
    const QString id = co_await std::move(adding);
    auto tagging = self->m_groupApi->setGroupTags(id, colorTagOnly(group.color()));
    co_await std::move(tagging);
    // Not awaited, so the caller does not wait for assembly. The refresh holds its own `self` and
    // can outlast this call.
    foundation::fireAndForget(self->refresh(onlyId(id)), QStringLiteral("Refreshing a new group"));
    co_return createdGroup(id, group);
}

QCoro::Task<> RestGroupRepository::deleteById(QString id)
{
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        // The mapping's part is deleted before the group itself; if it throws, the group is not
        // deleted.
        auto deletingAutomation = m_mapping->delete_(id);
        co_await std::move(deletingAutomation);
        auto deleting = self->m_groupApi->deleteGroup(id);
        co_await std::move(deleting);
    } catch (...) {
        // The error is kept for later because C++ forbids co_await inside a catch handler, and the
        // reload below has to be awaited.
        failure = std::current_exception();
    }
    if (failure)
        self->m_groupApi->invalidateGroupRecords(id);
    try {
        // Runs after success and failure alike. It must be a full refresh, as a merge of single
        // groups would not take the deleted one out of the published set.
        auto refreshing = self->refresh(foundation::OrderedSet<QString>());
        co_await std::move(refreshing);
    } catch (...) {
        // After a successful delete the reload's error is the only one and goes to the caller;
        // otherwise it is logged and the delete's error is rethrown below.
        if (!failure)
            throw;
        logFailedReload(
            QStringLiteral("Reloading the groups after a failed delete failed"), std::current_exception());
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<Group> RestGroupRepository::applyChangedAttributes(Group stored, Group desired)
{
    auto self = shared_from_this();
    // Stands outside the try block: if it throws, nothing has been written yet and no recovery is
    // needed.
    m_deviceWriter->requireJoinable(stored, desired);
    std::exception_ptr failure;
    try {
        auto writing = writeChanges(stored, desired);
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto recovering = self->recoverAfterFailedWrite(desired.id());
        co_await std::move(recovering);
        std::rethrow_exception(failure);
    }
    // What the controller made of the change: a joining light or sensor also changes the group's states.
    auto refreshing = self->refresh(onlyId(desired.id()));
    const QList<Group> refreshed = co_await std::move(refreshing);
    // The refresh yields nothing when the group is no longer in the controller's list; the desired
    // group is then returned as given.
    co_return refreshed.isEmpty() ? desired : refreshed.first();
}

// The steps run one after another and the first failure skips the rest, leaving earlier steps
// written; applyChangedAttributes then reads the group again. Members are written before light
// parameters, so the values go to the group with its new membership.
QCoro::Task<> RestGroupRepository::writeChanges(Group stored, Group desired)
{
    auto self = shared_from_this();
    if (stored.name() != desired.name()) {
        auto renaming = m_groupApi->renameGroup(desired.id(), desired.name().text());
        co_await std::move(renaming);
    }
    if (stored.color() != desired.color()) {
        auto colouring = self->writeColor(desired.id(), desired.color());
        co_await std::move(colouring);
    }
    auto members = self->m_deviceWriter->write(stored, desired);
    co_await std::move(members);
    auto parameters
        = self->writeLightParameter(desired.id(), stored.lightParameter(), desired.lightParameter());
    co_await std::move(parameters);
    auto functions = self->writeLightFunctions(stored, desired);
    co_await std::move(functions);
}

// The colour joins the group's current tags; tags of others keep their place.
QCoro::Task<> RestGroupRepository::writeColor(QString groupId, int color)
{
    auto self = shared_from_this();
    // setGroupTags is handed the complete tag list, so the current tags have to be read before the
    // colour is put among them.
    auto reading = m_groupApi->getGroupInformation(groupId);
    const dto::GroupInformation information = co_await std::move(reading);
    const QList<QString> tagStrings
        = dto::Tag::withTag(information.tagList, dto::Tag::color(domain::argbOfGroupColor(color)));
    auto writing = self->m_groupApi->setGroupTags(groupId, dto::TagsExtensions::fromTagStrings(tagStrings));
    co_await std::move(writing);
}

QCoro::Task<> RestGroupRepository::writeLightParameter(
    QString groupId, domain::LightParameter stored, domain::LightParameter desired)
{
    auto self = shared_from_this();
    if (stored == desired)
        co_return;
    // A value is sent only if `desired` has it and it differs from the stored one. With both
    // groups on and the brightness going from set to unset, no request is made at all; with only
    // the brightness changed to a new value, a single one is.
    if (desired.onState() && desired.onState() != stored.onState()) {
        auto writing = m_groupApi->putGroupOnState(groupId, desired.onState()->on);
        co_await std::move(writing);
    }
    if (desired.brightness() && desired.brightness() != stored.brightness()) {
        auto writing = self->m_groupApi->putGroupBrightness(groupId, desired.brightness()->daliValue());
        co_await std::move(writing);
    }
    if (desired.colorTemperature() && desired.colorTemperature() != stored.colorTemperature()) {
        auto writing = self->m_groupApi->putGroupColorTemperature(groupId, desired.colorTemperature()->value);
        co_await std::move(writing);
    }
}

QCoro::Task<> RestGroupRepository::writeLightFunctions(Group stored, Group desired)
{
    auto self = shared_from_this();
    auto lookup = m_mapping->findByGroupId(desired.id());
    const std::shared_ptr<AggregatedGroup> aggregated = co_await std::move(lookup);
    if (!automaticControlsToStop(stored, desired))
        co_return;
    // Deactivates one module after another; if one throws, those after it are not asked to stop
    // and the error ends the edit.
    for (const QString& id : automaticControlIds(*aggregated)) {
        auto deactivating = self->m_taskModuleApi->deactivateTaskModule(id);
        co_await std::move(deactivating);
    }
}

QCoro::Task<> RestGroupRepository::recoverAfterFailedWrite(QString groupId)
{
    auto self = shared_from_this();
    // Part of the write may have reached the controller, so a reload from records cached earlier
    // could publish outdated values.
    m_groupApi->invalidateGroupRecords(groupId);
    try {
        auto refreshing = self->refresh(onlyId(groupId));
        co_await std::move(refreshing);
    } catch (...) {
        logFailedReload(
            QStringLiteral("Reloading a group after a failed write failed"), std::current_exception());
    }
}

QCoro::Task<> RestGroupRepository::updateGroupsLightParameters(GroupSet groups)
{
    auto self = shared_from_this();
    // If this throws, the published state stays as it was. On success the groups are merged in as
    // the caller gave them, without reading them back, so anything the controller adjusted shows
    // up with a later refresh.
    auto writing = m_groupApi->updateLightParameters(groups);
    co_await std::move(writing);
    QList<Group> written;
    for (const Group& group : groups)
        written.append(group);
    if (!self->isDisposed())
        self->setState(self->mergeState(written));
}

} // namespace infra
