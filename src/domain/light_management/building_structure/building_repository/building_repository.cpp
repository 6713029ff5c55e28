#include "domain/light_management/building_structure/building_repository/building_repository.h"

namespace domain {

BuildingRepository::BuildingRepository()
{
    // The first listener: the index is renewed before any watcher of a new set looks something up in it.
    listeners().addDisposeHandler(addListener(
        [this](const EntitySet& buildings) { m_index = std::make_unique<const BuildingIndex>(buildings); }));
}

std::function<QCoro::Task<>()> BuildingRepository::reloadReadingAhead()
{
    return [this] { return reload(); };
}

std::optional<Building> BuildingRepository::getByName(const Name& name) const
{
    for (const Building& building : state()) {
        if (building.name().text() == name.text())
            return building;
    }
    return std::nullopt;
}

} // namespace domain
