#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "misc/uuid_service.h"

#include <memory>

namespace domain {

// Makes the new, empty buildings, floors and rooms the user creates, with fresh ids. Names are taken
// trimmed and not validated: callers validate them first.
class BuildingFactory
{
public:
    explicit BuildingFactory(std::shared_ptr<const foundation::UuidService> uuidService);

    // Author "unknown", description "none", a short id as number, no floors.
    Building createBuilding(const QString& name) const;
    Floor createFloor(const QString& name) const;
    // The empty geometry, no device positions.
    Room createRoom(const QString& name) const;

private:
    std::shared_ptr<const foundation::UuidService> m_uuidService;
};

} // namespace domain
