#pragma once

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"

#include <QStringList>

// Repositories over what a test puts into their sets; reads answer from the set, writes change nothing else.
namespace test::light_management {

class MemoryBuildingRepository : public domain::BuildingRepository
{
public:
    QCoro::Task<> reload() override { co_return; }
    QCoro::Task<domain::Building> create(domain::Building building) override { co_return building; }
    QCoro::Task<> deleteById(QString) override { co_return; }
    QCoro::Task<domain::Building> applyChangedAttributes(domain::Building, domain::Building updated) override
    {
        co_return updated;
    }
};

class MemoryGroupRepository : public domain::GroupRepository
{
public:
    QCoro::Task<GroupSet> findAll() override { co_return state(); }
    QCoro::Task<GroupSet> findByIds(foundation::OrderedSet<QString>) override { co_return GroupSet(); }
    QCoro::Task<domain::Group> applyChangedAttributes(domain::Group, domain::Group updated) override
    {
        co_return updated;
    }
    QCoro::Task<domain::Group> create(domain::Group group) override { co_return group; }
    QCoro::Task<> deleteById(QString) override { co_return; }
    QCoro::Task<int> count() override { co_return 0; }
    QCoro::Task<GroupSet> findByRequiredFeatures(domain::FeatureSet) override { co_return GroupSet(); }
    QCoro::Task<GroupSet> findByDeviceId(QString) override { co_return GroupSet(); }
    QCoro::Task<QStringList> fetchGroupNames() override { co_return QStringList(); }
    QCoro::Task<> updateGroupsLightParameters(GroupSet) override { co_return; }
};

class MemoryLogicalDeviceRepository : public domain::LogicalDeviceRepository
{
public:
    explicit MemoryLogicalDeviceRepository(DeviceSet devices = {}) { setState(std::move(devices)); }

    QCoro::Task<DeviceSet> findAll() override { co_return state(); }
    QCoro::Task<DeviceSet> findByIds(foundation::OrderedSet<QString> ids) override
    {
        co_return getByIds(ids);
    }
    QCoro::Task<domain::LogicalDeviceValue> update(domain::LogicalDeviceValue device) override
    {
        co_return device;
    }
    QCoro::Task<domain::LogicalDeviceValue> applyChangedAttributes(
        domain::LogicalDeviceValue, domain::LogicalDeviceValue updated) override
    {
        co_return updated;
    }

protected:
    QCoro::Task<DeviceSet> findLights() override { co_return DeviceSet {}; }
    QCoro::Task<DeviceSet> findBasicSensors() override { co_return DeviceSet {}; }
    QCoro::Task<DeviceSet> findBasicSwitches() override { co_return DeviceSet {}; }
};

} // namespace test::light_management
