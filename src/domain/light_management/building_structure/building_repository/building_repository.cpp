#include "domain/light_management/building_structure/building_repository/building_repository.h"

namespace domain {

std::optional<Building> BuildingRepository::getByName(const Name& name) const
{
    for (const Building& building : state()) {
        if (building.name().text() == name.text())
            return building;
    }
    return std::nullopt;
}

} // namespace domain
