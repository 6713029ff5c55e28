/*
 * Changes the members of groups and writes the results through the group repository. Every
 * operation comes down to changeMembers, which reads the devices a group holds, applies
 * Group::addDevices or Group::removeDevices to them and stores the new group. A move runs this
 * once for each group that holds one of the lights and then for the target, one write after the
 * other. Writes that succeeded are not undone when a later one fails; the touched groups are read
 * again instead.
 */
#include "domain/light_management/group/group_service.h"

#include "domain/light_management/entity/entity_extensions.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "misc/logger.h"

#include <exception>

namespace domain {
namespace {

// The collaborators travel as parameters, so the work does not depend on the service staying alive.
using Groups = std::shared_ptr<GroupRepository>;
using Devices = std::shared_ptr<LogicalDeviceRepository>;

// Answers an empty id set, as for a group without members, with no devices and without a read.
QCoro::Task<Group::Devices> devicesOf(Devices devices, Group::Ids ids)
{
    if (ids.isEmpty())
        co_return Group::Devices {};
    QCoro::Task<Group::Devices> reading = devices->findByIds(std::move(ids));
    Group::Devices found = co_await std::move(reading);
    co_return found;
}

using MembersChange = Group (Group::*)(const Group::Devices& held, const Group::Devices& changed) const;

// Applies the change to the group with the devices it holds now and writes the result.
QCoro::Task<Group> changeMembers(
    Groups groups, Devices devices, Group group, Group::Devices changed, MembersChange change)
{
    // The held devices must be known before the change, because both member operations work out
    // the group's features from them and not from the bare ids.
    QCoro::Task<Group::Devices> reading = devicesOf(devices, group.deviceIds());
    const Group::Devices held = co_await std::move(reading);
    QCoro::Task<Group> updating = groups->update((group.*change)(held, changed));
    Group stored = co_await std::move(updating);
    co_return stored;
}

// Sensors and push-buttons are left out because they may stay in their other groups during a move;
// only lights have to leave.
Group::Devices lightsAmong(const Group::Devices& devices)
{
    Group::Devices lights;
    for (const LogicalDeviceValue& device : devices) {
        if (device.is<Light>())
            lights.insert(device);
    }
    return lights;
}

Group::Ids lightIdsOf(const Group::Devices& lights)
{
    Group::Ids ids;
    for (const LogicalDeviceValue& light : lights)
        ids.insert(light->id());
    return ids;
}

// Reads the touched groups again so the repository shows what the controller holds after a failed move.
QCoro::Task<> reloadTouched(Groups groups, Group::Ids touched)
{
    // The attempt turns a failed read into a result that is only logged, so it cannot replace the
    // failure of the move that the caller is to receive.
    auto reading = foundation::attempt(groups->findByIds(std::move(touched)));
    const auto read = co_await std::move(reading);
    if (read.failed()) {
        foundation::log(QStringLiteral("Reloading the groups of a failed move failed: %1")
                            .arg(foundation::exceptionText(read.error)),
            foundation::LogLevel::exception);
    }
}

QCoro::Task<foundation::OrderedSet<Group>> moveToGroup(
    Groups groups, Devices devices, Group group, Group::Devices moved)
{
    const Group::Devices lights = lightsAmong(moved);
    // The holders are a set of their own, looked up before the first write, so the updates in the
    // loop do not disturb what it walks over. The target is among them if it already holds one of
    // the lights.
    const foundation::OrderedSet<Group> holders
        = lights.isEmpty() ? foundation::OrderedSet<Group> {} : groups->getByDeviceIds(lightIdsOf(lights));

    foundation::OrderedSet<Group> written;
    Group::Ids touched;
    std::exception_ptr failure;
    try {
        for (const Group& holder : holders) {
            // Noted before the write, so a group whose own write fails is reloaded too: if the
            // second of three holders fails, the first two are read again and the third is not.
            touched.insert(holder.id());
            QCoro::Task<Group> removing
                = changeMembers(groups, devices, holder, lights, &Group::removeDevices);
            Group stored = co_await std::move(removing);
            written.insert(std::move(stored));
        }
        touched.insert(group.id());
        // The caller's copy may be out of date by now, for instance when the loop has just taken a
        // light out of this same group. Adding to that copy would build on the old members.
        QCoro::Task<Group> reading = groups->findStored(group);
        const Group target = co_await std::move(reading);
        QCoro::Task<Group> adding = changeMembers(groups, devices, target, moved, &Group::addDevices);
        Group stored = co_await std::move(adding);
        // A target that held one of the lights was written twice; it is returned once, as it ends up.
        written = replaceById(written, std::move(stored));
    } catch (...) {
        // A handler may not contain co_await, so the exception is kept here and the reload runs
        // after the block.
        failure = std::current_exception();
    }
    if (failure) {
        QCoro::Task<> reloading = reloadTouched(groups, touched);
        co_await std::move(reloading);
        std::rethrow_exception(failure);
    }
    co_return written;
}

} // namespace

GroupService::GroupService(
    std::shared_ptr<GroupRepository> groups, std::shared_ptr<LogicalDeviceRepository> devices)
    : m_groups(std::move(groups))
    , m_devices(std::move(devices))
{
}

QCoro::Task<foundation::OrderedSet<Group>> GroupService::moveDevicesToGroup(
    Group group, Group::Devices devices)
{
    return moveToGroup(m_groups, m_devices, std::move(group), std::move(devices));
}

QCoro::Task<Group> GroupService::moveUnassignedDevicesToGroup(Group group, Group::Devices devices)
{
    // No other group is looked up here, so the caller must make sure that no light among the
    // devices belongs to one.
    return changeMembers(m_groups, m_devices, std::move(group), std::move(devices), &Group::addDevices);
}

QCoro::Task<Group> GroupService::removeDevicesFromGroup(Group group, Group::Devices devices)
{
    // A failed write reaches the caller directly; the reload of touched groups belongs to
    // moveDevicesToGroup alone.
    return changeMembers(m_groups, m_devices, std::move(group), std::move(devices), &Group::removeDevices);
}

} // namespace domain
