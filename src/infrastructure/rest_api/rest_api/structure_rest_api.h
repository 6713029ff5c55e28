#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_structure_rest_api.h"

namespace infra {

// Plain client of the controller's projects; keeps no state.
class StructureRestApi : public BaseRestApi, public IStructureRestApi
{
public:
    using BaseRestApi::BaseRestApi;

    QCoro::Task<QList<dto::Project>> getAllProjects() override;
    QCoro::Task<dto::Project> getProject(QString projectId) override;
    QCoro::Task<QString> createProject(dto::Project project) override;
    QCoro::Task<QString> updateProject(QString projectId, dto::Project project) override;
    QCoro::Task<> deleteProject(QString projectId) override;
    QCoro::Task<QString> createFloor(QString projectId, dto::Floor floor) override;
    QCoro::Task<QString> updateFloor(QString projectId, dto::Floor floor) override;
    QCoro::Task<> deleteFloor(QString projectId, QString floorId) override;
    QCoro::Task<QString> createRoom(QString projectId, QString floorId, dto::Room room) override;
    QCoro::Task<QString> updateRoom(QString projectId, QString floorId, dto::Room room) override;
    QCoro::Task<> deleteRoom(QString projectId, QString floorId, QString roomId) override;
    QCoro::Task<> deleteDevicePosition(
        QString projectId, QString floorId, QString roomId, QString devicePositionId) override;
};

} // namespace infra
