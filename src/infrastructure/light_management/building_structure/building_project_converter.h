#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/device_types/device_type_info_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "infrastructure/rest_api/dto/project_structure/project.h"

#include <QHash>

#include <memory>

namespace infra {

// Translates between the domain's buildings and the controller's project records. Positions name their
// devices by REST path and their device type by number on the controller, by id and by info in the domain.
class BuildingProjectConverter
{
public:
    // The REST path each device id was read with, so a device the logical devices do not know (yet) is
    // written back under the same path.
    using DevicePaths = QHash<QString, QString>;

    BuildingProjectConverter(std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<domain::DeviceTypeInfoRepository> deviceTypeInfos);

    foundation::OrderedSet<domain::Building> projectsToBuildings(const QList<dto::Project>& projects) const;
    domain::Building projectToBuilding(const dto::Project& project) const;
    // The project's floors in ascending sortIndex; ties keep the controller's order.
    static QList<dto::Floor> floorsInOrder(const dto::Project& project);
    // The project's building with its floors converted already.
    static domain::Building buildingOf(const dto::Project& project, QList<domain::Floor> floors);
    domain::Floor dtoToFloor(const dto::Floor& floor) const;
    // The floor's rooms in ascending sortIndex; ties keep the controller's order.
    static QList<dto::Room> roomsInOrder(const dto::Floor& floor);
    // The floor with its rooms converted already.
    static domain::Floor floorOf(const dto::Floor& floor, QList<domain::Room> rooms);
    domain::Room dtoToRoom(const dto::Room& room) const;

    dto::Project buildingToProject(const domain::Building& building, const DevicePaths& readPaths = {}) const;
    dto::Floor floorToDto(
        qint64 sortIndex, const domain::Floor& floor, const DevicePaths& readPaths = {}) const;
    dto::Room roomToDto(qint64 sortIndex, const domain::Room& room, const DevicePaths& readPaths = {}) const;

    // Every device path of the projects by the device id it names.
    static DevicePaths devicePathsOf(const QList<dto::Project>& projects);

private:
    domain::DevicePosition dtoToDevicePosition(const dto::DevicePosition& position) const;
    dto::DevicePosition devicePositionToDto(
        const domain::DevicePosition& position, const DevicePaths& readPaths) const;
    QString devicePath(const QString& deviceId, const DevicePaths& readPaths) const;

    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    std::shared_ptr<domain::DeviceTypeInfoRepository> m_deviceTypeInfos;
};

} // namespace infra
