/*
 * Provides short factories that turn an id into a device, and a group repository that works in
 * memory and logs what passes through it. The repository keeps the groups twice: in the controller
 * map, which plays the remote side, and in the held state of its base class, from which look-ups
 * answer. The constructor fills both alike. After that a write changes the controller first and
 * the held state second, while findByIds copies what the controller has into the held state.
 */
#pragma once

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "support/light_management/id_set.h"
#include "support/light_management/memory_repositories.h"

#include <QStringList>

#include <algorithm>

namespace domain::test_support {

// Skips validation, so any id can double as a name whatever the naming rules are.
inline Name nameOf(const char* text)
{
    return Name::withoutValidation(QString::fromLatin1(text));
}

inline LogicalDeviceValue light(const char* id, LightType type = LightType::dimmableLight)
{
    return Light(QString::fromLatin1(id), nameOf(id), type);
}

inline LogicalDeviceValue motionSensor(const char* id)
{
    return MotionSensor(
        false, QString::fromLatin1(id), nameOf(id), MotionDetection::noMotionDetected, std::nullopt);
}

inline LogicalDeviceValue lightSensor(const char* id)
{
    return LightSensor(Brightness::fromDali(85), false, QString::fromLatin1(id), LightSensorType::normal,
        nameOf(id), std::nullopt);
}

inline LogicalDeviceValue pushButton(const char* id)
{
    return BasicSwitch(
        {}, QString::fromLatin1(id), nameOf(id), {}, ButtonState::released, SwitchFunction::switchOnly);
}

using ::test::light_management::ids;

// "g1: a, b" with the device ids sorted, so logs do not depend on set order.
inline QString membersText(const Group& group)
{
    // The ids are kept in a local because begin() and end() must come from the same set.
    const Group::Ids ids = group.deviceIds();
    QStringList members(ids.values().begin(), ids.values().end());
    members.sort();
    return group.id() + QStringLiteral(": ") + members.join(QStringLiteral(", "));
}

// The logical devices a controller holds; reads answer from that set.
using FakeLogicalDeviceRepository = ::test::light_management::MemoryLogicalDeviceRepository;

// A group repository over an in-memory controller that records every read and write. A write can be made
// to fail after it changed the controller's name of the group, as a request that half went through.
class RecordingGroupRepository : public GroupRepository
{
public:
    explicit RecordingGroupRepository(std::initializer_list<Group> groups)
    {
        for (const Group& group : groups)
            controller.insert(group.id(), group);
        // Both sides start out equal, so a later difference comes from a write or a change of the
        // held state.
        setState(GroupSet(controller.values()));
    }

    QCoro::Task<GroupSet> findByIds(foundation::OrderedSet<QString> ids) override
    {
        // Sorting serves the log alone: asking for g3 and g1 logs "g1,g3", but the loop below
        // keeps the order asked for. Ids the controller lacks are logged too, yet they are left
        // out of the answer.
        QStringList sorted(ids.values().begin(), ids.values().end());
        sorted.sort();
        reads.append(sorted.join(u','));
        GroupSet found;
        for (const QString& id : ids) {
            if (const Group* group = controller.find(id))
                found.insert(*group);
        }
        // Merging makes later look-ups see the controller's version, which is how a reload repairs
        // the held state after a failed write.
        setState(mergeState(QList<Group>(found.values().begin(), found.values().end())));
        co_return found;
    }

    QCoro::Task<Group> applyChangedAttributes(Group stored, Group updated) override
    {
        // With failingWrite 2 and one logged write, 1 + 1 matches and this write fails. A failed
        // write is not logged, so the count stays and the next write fails as well until
        // failingWrite is changed.
        if (static_cast<int>(writes.size()) + 1 == failingWrite) {
            // Only the controller gets the new name; the held state keeps the old group until
            // findByIds reads it again.
            controller.insert(stored.id(),
                stored.copyWith({ .newName = GroupName::withoutValidation(QStringLiteral("half written")) }));
            throw DomainErrorException(DomainError::technicalError);
        }
        writes.append(membersText(updated));
        controller.insert(updated.id(), updated);
        add(updated);
        co_return updated;
    }

    // None of these calls is logged. findAll, count and findByDeviceId answer from the held state,
    // and create and deleteById change neither side.
    QCoro::Task<GroupSet> findAll() override { co_return state(); }
    QCoro::Task<Group> create(Group group) override { co_return group; }
    QCoro::Task<> deleteById(QString) override { co_return; }
    QCoro::Task<int> count() override { co_return static_cast<int>(state().size()); }
    QCoro::Task<GroupSet> findByRequiredFeatures(FeatureSet) override { co_return GroupSet {}; }
    QCoro::Task<GroupSet> findByDeviceId(QString id) override { co_return getByDeviceId(id); }
    QCoro::Task<QStringList> fetchGroupNames() override { co_return QStringList {}; }
    QCoro::Task<> updateGroupsLightParameters(GroupSet) override { co_return; }

    foundation::OrderedMap<QString, Group> controller;
    // One entry for each write that succeeded, with all members after the write and not just the
    // changed ones.
    QStringList writes;
    QStringList reads;
    // The 1-based number of the write that fails; 0 for none.
    int failingWrite = 0;
};

} // namespace domain::test_support
