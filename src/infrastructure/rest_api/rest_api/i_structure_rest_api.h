#pragma once

#include "infrastructure/rest_api/dto/project_structure/floor.h"
#include "infrastructure/rest_api/dto/project_structure/project.h"
#include "infrastructure/rest_api/dto/project_structure/room.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

namespace infra {

// The building structure stored on the controller as projects under "rest/devices/structures/", level by
// level: a level is created by a POST to its parent's path, changed by a PUT and removed by a DELETE of its
// own path. Device positions are written with their room and removed one by one.
class IStructureRestApi
{
public:
    virtual ~IStructureRestApi() = default;

    virtual QCoro::Task<QList<dto::Project>> getAllProjects() = 0;
    virtual QCoro::Task<dto::Project> getProject(QString projectId) = 0;
    // The creations answer the new id.
    virtual QCoro::Task<QString> createProject(dto::Project project) = 0;
    // The updates answer the id of what they wrote.
    virtual QCoro::Task<QString> updateProject(QString projectId, dto::Project project) = 0;
    virtual QCoro::Task<> deleteProject(QString projectId) = 0;
    virtual QCoro::Task<QString> createFloor(QString projectId, dto::Floor floor) = 0;
    // The floor's path comes from its own id.
    virtual QCoro::Task<QString> updateFloor(QString projectId, dto::Floor floor) = 0;
    virtual QCoro::Task<> deleteFloor(QString projectId, QString floorId) = 0;
    virtual QCoro::Task<QString> createRoom(QString projectId, QString floorId, dto::Room room) = 0;
    // The room's path comes from its own id.
    virtual QCoro::Task<QString> updateRoom(QString projectId, QString floorId, dto::Room room) = 0;
    virtual QCoro::Task<> deleteRoom(QString projectId, QString floorId, QString roomId) = 0;
    virtual QCoro::Task<> deleteDevicePosition(
        QString projectId, QString floorId, QString roomId, QString devicePositionId)
        = 0;
};

} // namespace infra
