#pragma once

#include "domain/light_management/building_structure/building_repository/building_repository.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {

// Changes the planned device type of one device position: the position gets the generic info of the type
// and keeps its devices only when the type stays the same.
class EditDevicePosition
{
public:
    explicit EditDevicePosition(std::shared_ptr<domain::BuildingRepository> buildings);

    // Completes at once when no stored building holds the position; a failed write fails with the
    // repository's DomainErrorException.
    QCoro::Task<> call(QString devicePositionId, domain::DeviceType type);

private:
    std::shared_ptr<domain::BuildingRepository> m_buildings;
};

} // namespace app
