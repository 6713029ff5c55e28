#include "domain/light_management/building_structure/building_repository/building_repository.h"

#include "foundation/async/free_in_worker.h"

#include <utility>

namespace domain {

BuildingRepository::BuildingRepository()
{
    // The first listener: the index is renewed before any watcher of a new set looks something up in it.
    listeners().addDisposeHandler(addListener([this](const EntitySet& buildings) {
        std::shared_ptr<const BuildingIndex> prepared = std::exchange(m_preparedIndex, nullptr);
        // Equal sets of buildings mostly share their floors, which compare at once.
        if (!prepared || !(prepared->buildings() == buildings))
            prepared = std::make_shared<const BuildingIndex>(buildings);
        // The index of the old set may hold its last copy: tens of thousands of nodes, freed in a worker.
        if (std::shared_ptr<const BuildingIndex> old = std::exchange(m_index, std::move(prepared)))
            foundation::freeInWorker(std::move(old));
    }));
}

void BuildingRepository::setIndexedState(EntitySet buildings, std::shared_ptr<const BuildingIndex> index)
{
    m_preparedIndex = std::move(index);
    setState(std::move(buildings));
    // An equal set is not published again and keeps its index.
    m_preparedIndex.reset();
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
