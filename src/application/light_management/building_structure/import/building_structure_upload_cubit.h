#pragma once

#include "application/light_management/building_structure/import/building_structure_upload_state.h"
#include "domain/light_management/building_structure/building_structures/building.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>

namespace domain {
class BuildingRepository;
} // namespace domain

namespace app {

// Writes an imported building to the controller: a stored building (one whose id the repository holds) is
// updated with what differs, any other is created.
class BuildingStructureUploadCubit : public foundation::Cubit<BuildingStructureUploadState>
{
public:
    explicit BuildingStructureUploadCubit(std::shared_ptr<domain::BuildingRepository> buildings);

    // Ignored while an upload runs, so a second press cannot write the building twice. Any failure ends in
    // `error`.
    QCoro::Task<> upload(domain::Building building);
    // Why the last upload ended in `error`; null before any failure.
    const std::exception_ptr& failure() const { return m_failure; }

private:
    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::exception_ptr m_failure;
};

} // namespace app
