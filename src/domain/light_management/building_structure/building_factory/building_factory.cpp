#include "domain/light_management/building_structure/building_factory/building_factory.h"

namespace domain {

BuildingFactory::BuildingFactory(std::shared_ptr<const foundation::UuidService> uuidService)
    : m_uuidService(std::move(uuidService))
{
}

Building BuildingFactory::createBuilding(const QString& name) const
{
    // Two statements: the id is made before the number, whatever the order of argument evaluation.
    QString id = m_uuidService->getId();
    QString number = m_uuidService->getShortId();
    return Building(std::move(id), std::move(number), Name::withoutValidation(name),
        QStringLiteral("unknown"), QStringLiteral("none"), {});
}

Floor BuildingFactory::createFloor(const QString& name) const
{
    return Floor(m_uuidService->getId(), Name::withoutValidation(name), {});
}

Room BuildingFactory::createRoom(const QString& name) const
{
    return Room(m_uuidService->getId(), Name::withoutValidation(name), RoomGeometry(), {});
}

} // namespace domain
