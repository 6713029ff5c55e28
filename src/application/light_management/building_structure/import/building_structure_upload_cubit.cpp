/*
 * Stores a building through the repository and reports the progress as a state. The free coroutine
 * write decides between update and create, and upload wraps it so that an exception becomes an
 * error state instead of leaving the coroutine. The loading state doubles as the lock against a
 * second upload.
 */
#include "application/light_management/building_structure/import/building_structure_upload_cubit.h"

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "foundation/async/attempt.h"

#include <QPointer>

namespace app {
namespace {

QCoro::Task<> write(std::shared_ptr<domain::BuildingRepository> buildings, domain::Building building)
{
    // A freshly imported building has an empty id and is therefore created without a lookup.
    if (!building.id().isEmpty() && buildings->has(building.id())) {
        auto updating = buildings->update(std::move(building));
        co_await std::move(updating);
    } else {
        auto creating = buildings->create(std::move(building));
        co_await std::move(creating);
    }
}

} // namespace

BuildingStructureUploadCubit::BuildingStructureUploadCubit(
    std::shared_ptr<domain::BuildingRepository> buildings)
    : Cubit(BuildingStructureUploadState::initial)
    , m_buildings(std::move(buildings))
{
}

QCoro::Task<> BuildingStructureUploadCubit::upload(domain::Building building)
{
    if (state() == BuildingStructureUploadState::loading)
        co_return;
    emit(BuildingStructureUploadState::loading);
    QPointer self(this);
    auto writing = foundation::attempt(write(m_buildings, std::move(building)));
    const auto written = co_await std::move(writing);
    if (!self)
        co_return;
    // Stored before the state is emitted, so a listener that reacts to error can already read
    // failure().
    if (written.failed())
        m_failure = written.error;
    emit(written.failed() ? BuildingStructureUploadState::error : BuildingStructureUploadState::success);
}

} // namespace app
