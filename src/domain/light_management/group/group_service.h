#pragma once

#include "domain/light_management/group/group.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {

class GroupRepository;
class LogicalDeviceRepository;

// Moves devices into and out of groups. A light belongs to one group at a time; sensors and push-buttons
// may serve several groups.
class GroupService
{
public:
    GroupService(std::shared_ptr<GroupRepository> groups, std::shared_ptr<LogicalDeviceRepository> devices);

    // Takes the lights among `devices` out of every other group, then adds `devices` to the group as the
    // controller holds it now. Returns every group it wrote, each once, as stored. When a write fails, the
    // groups touched so far are read again, so the repository shows what the controller holds, and the
    // failure reaches the caller.
    QCoro::Task<foundation::OrderedSet<Group>> moveDevicesToGroup(Group group, Group::Devices devices);
    // Adds `devices` to the group; no other group is touched.
    QCoro::Task<Group> moveUnassignedDevicesToGroup(Group group, Group::Devices devices);
    QCoro::Task<Group> removeDevicesFromGroup(Group group, Group::Devices devices);

private:
    std::shared_ptr<GroupRepository> m_groups;
    std::shared_ptr<LogicalDeviceRepository> m_devices;
};

} // namespace domain
