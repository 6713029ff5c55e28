#pragma once

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/device_types/device_type_info_repository.h"
#include "foundation/async/async_mutex.h"
#include "foundation/async/attempt.h"
#include "infrastructure/light_management/building_structure/building_project_converter.h"
#include "infrastructure/rest_api/rest_api/i_structure_rest_api.h"

#include <memory>

namespace infra {

// The buildings of the controller, stored there as projects. An edited building is written as the
// difference to the stored one: first every creation and update, depth first along the new structure, then
// the deletions of positions, rooms and floors, so nothing is removed before what replaces it exists.
// Operations run one at a time in call order; an update diffs against the building as stored when its turn
// comes. After a failed write the set is read again, so it shows what the controller holds.
class RestBuildingRepository : public domain::BuildingRepository,
                               public std::enable_shared_from_this<RestBuildingRepository>
{
public:
    RestBuildingRepository(std::shared_ptr<IStructureRestApi> restApi,
        std::shared_ptr<domain::DeviceTypeInfoRepository> deviceTypeInfos,
        std::shared_ptr<BuildingProjectConverter> converter);

    QCoro::Task<> reload() override;
    // The read runs ahead unless an operation is under way or waiting; a write called before the reload's
    // turn makes the reload read again.
    std::function<QCoro::Task<>()> reloadReadingAhead() override;
    QCoro::Task<domain::Building> create(domain::Building building) override;
    QCoro::Task<> deleteById(QString id) override;
    QCoro::Task<domain::Building> update(domain::Building building) override;
    QCoro::Task<> handleUpdate(
        QString id, std::function<domain::Building(const domain::Building&)> change) override;
    QCoro::Task<domain::Building> applyChangedAttributes(
        domain::Building stored, domain::Building updated) override;

private:
    using ProjectsRead = QCoro::Task<foundation::Attempt<QList<dto::Project>>>;

    static QCoro::Task<> reloadFrom(
        std::shared_ptr<RestBuildingRepository> self, std::shared_ptr<ProjectsRead> read, quint64 writes);
    QCoro::Task<> readAll();
    QCoro::Task<> publish(QList<dto::Project> projects);
    QCoro::Task<domain::Building> readBack(QString projectId);
    QCoro::Task<domain::Building> createUnlocked(domain::Building building);
    QCoro::Task<domain::Building> updateUnlocked(domain::Building building);
    QCoro::Task<domain::Building> writeDifference(domain::Building stored, domain::Building updated);
    QCoro::Task<domain::Building> writeAndReadBack(domain::Building stored, domain::Building updated);
    QCoro::Task<> ensureDeviceTypeInfos(domain::Building building);
    // Takes the paths `merged` from a read's, made from the paths `known` when the read began.
    void takeReadPaths(
        BuildingProjectConverter::DevicePaths known, BuildingProjectConverter::DevicePaths merged);
    // Reads the set again after a failed write, then reports the failure as DomainErrorException(unknown).
    QCoro::Task<> resynchronise();

    std::shared_ptr<IStructureRestApi> m_restApi;
    std::shared_ptr<domain::DeviceTypeInfoRepository> m_deviceTypeInfos;
    std::shared_ptr<BuildingProjectConverter> m_converter;
    BuildingProjectConverter::DevicePaths m_readPaths;
    foundation::AsyncMutex m_operations;
    // Writes called so far: a read started ahead is taken only if none came after it.
    quint64 m_writes = 0;
};

} // namespace infra
