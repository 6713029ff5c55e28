#include "infrastructure/light_management/building_structure/rest_building_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/free_in_worker.h"
#include "foundation/async/time_slice.h"
#include "foundation/async/zero_pause.h"
#include "infrastructure/light_management/building_structure/building_write_plan.h"
#include "infrastructure/light_management/dxf_import/worker_outcome.h"

namespace infra {
namespace {

[[noreturn]] void throwUnknown()
{
    throw domain::DomainErrorException(domain::DomainError::unknown);
}

foundation::OrderedSet<domain::DeviceTypeInfo> deviceTypeInfosOf(const domain::Building& building)
{
    foundation::OrderedSet<domain::DeviceTypeInfo> infos;
    for (const domain::Floor& floor : building.floors()) {
        for (const domain::Room& room : floor.rooms()) {
            for (const domain::DevicePosition& position : room.devicePositions())
                infos.insert(position.info());
        }
    }
    return infos;
}

using Converter = BuildingProjectConverter;

// One room at a time, so that a large building leaves the event loop its turn.
QCoro::Task<domain::Floor> floorOf(
    std::shared_ptr<Converter> converter, dto::Floor record, std::shared_ptr<foundation::TimeSlice> slice)
{
    const QList<dto::Room> records = Converter::roomsInOrder(record);
    QList<domain::Room> rooms;
    for (const dto::Room& room : records) {
        rooms.append(converter->dtoToRoom(room));
        co_await slice->pause();
    }
    co_return Converter::floorOf(record, std::move(rooms));
}

// The building as a project record, a room at a time: tens of thousands of positions take long to convert.
QCoro::Task<dto::Project> projectOf(
    std::shared_ptr<Converter> converter, domain::Building building, Converter::DevicePaths readPaths)
{
    foundation::TimeSlice slice;
    dto::Project project
        = converter->buildingToProject(building.copyWith({ .floors = QList<domain::Floor>() }), readPaths);
    for (qsizetype i = 0; i < building.floors().size(); ++i) {
        const domain::Floor& floor = building.floors().at(i);
        dto::Floor record
            = converter->floorToDto(i, floor.copyWith({ .rooms = QList<domain::Room>() }), readPaths);
        for (qsizetype j = 0; j < floor.rooms().size(); ++j) {
            record.rooms.append(converter->roomToDto(j, floor.rooms().at(j), readPaths));
            co_await slice.pause();
        }
        project.floors.append(std::move(record));
    }
    co_return project;
}

QCoro::Task<domain::Building> buildingOf(
    std::shared_ptr<Converter> converter, dto::Project project, std::shared_ptr<foundation::TimeSlice> slice)
{
    const QList<dto::Floor> records = Converter::floorsInOrder(project);
    QList<domain::Floor> floors;
    for (const dto::Floor& record : records) {
        auto converting = floorOf(converter, record, slice);
        floors.append(co_await std::move(converting));
    }
    co_return Converter::buildingOf(project, std::move(floors));
}

QCoro::Task<foundation::OrderedSet<domain::Building>> buildingsOf(
    std::shared_ptr<Converter> converter, QList<dto::Project> projects)
{
    const auto slice = std::make_shared<foundation::TimeSlice>();
    foundation::OrderedSet<domain::Building> buildings;
    for (const dto::Project& project : projects) {
        auto converting = buildingOf(converter, project, slice);
        buildings.insert(co_await std::move(converting));
    }
    co_return buildings;
}

std::shared_ptr<const domain::BuildingIndex> indexOf(foundation::OrderedSet<domain::Building> buildings)
{
    return std::make_shared<const domain::BuildingIndex>(std::move(buildings));
}

// The index of tens of thousands of nodes, made in a worker: publishing then does not stop the event loop
// for it.
QCoro::Task<std::shared_ptr<const domain::BuildingIndex>> indexInWorker(
    foundation::OrderedSet<domain::Building> buildings)
{
    auto indexing = awaitWorker(runInWorker(&indexOf, std::move(buildings)));
    co_return co_await std::move(indexing);
}

Converter::DevicePaths withDevicePathsOf(Converter::DevicePaths known, const QList<dto::Project>& projects)
{
    known.insert(Converter::devicePathsOf(projects));
    return known;
}

} // namespace

RestBuildingRepository::RestBuildingRepository(std::shared_ptr<IStructureRestApi> restApi,
    std::shared_ptr<domain::DeviceTypeInfoRepository> deviceTypeInfos,
    std::shared_ptr<BuildingProjectConverter> converter)
    : m_restApi(std::move(restApi))
    , m_deviceTypeInfos(std::move(deviceTypeInfos))
    , m_converter(std::move(converter))
{
}

QCoro::Task<> RestBuildingRepository::reload()
{
    auto self = shared_from_this();
    auto locking = self->m_operations.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto reading = foundation::attempt(self->readAll());
    const foundation::Attempt<std::monostate> outcome = co_await std::move(reading);
    if (outcome.failed())
        throwUnknown();
}

std::function<QCoro::Task<>()> RestBuildingRepository::reloadReadingAhead()
{
    if (m_operations.isLocked())
        return BuildingRepository::reloadReadingAhead();
    auto read = std::make_shared<ProjectsRead>(foundation::attempt(m_restApi->getAllProjects()));
    return [self = shared_from_this(), read, writes = m_writes] { return reloadFrom(self, read, writes); };
}

QCoro::Task<> RestBuildingRepository::reloadFrom(
    std::shared_ptr<RestBuildingRepository> self, std::shared_ptr<ProjectsRead> read, quint64 writes)
{
    auto locking = self->m_operations.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (self->m_writes != writes) {
        auto reading = foundation::attempt(self->readAll());
        if ((co_await std::move(reading)).failed())
            throwUnknown();
        co_return;
    }
    foundation::Attempt<QList<dto::Project>> projects = co_await std::move(*read);
    if (projects.failed())
        throwUnknown();
    auto publishing = foundation::attempt(self->publish(std::move(*projects.value)));
    if ((co_await std::move(publishing)).failed())
        throwUnknown();
}

QCoro::Task<domain::Building> RestBuildingRepository::create(domain::Building building)
{
    ++m_writes;
    auto self = shared_from_this();
    auto locking = self->m_operations.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    co_return co_await self->createUnlocked(std::move(building));
}

QCoro::Task<> RestBuildingRepository::deleteById(QString id)
{
    ++m_writes;
    auto self = shared_from_this();
    auto locking = self->m_operations.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    auto deleting = foundation::attempt(self->m_restApi->deleteProject(id));
    const foundation::Attempt<std::monostate> outcome = co_await std::move(deleting);
    if (outcome.failed())
        throwUnknown();
    if (!self->isDisposed())
        self->remove(id);
}

QCoro::Task<domain::Building> RestBuildingRepository::update(domain::Building building)
{
    ++m_writes;
    auto self = shared_from_this();
    auto locking = self->m_operations.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    co_return co_await self->updateUnlocked(std::move(building));
}

QCoro::Task<> RestBuildingRepository::handleUpdate(
    QString id, std::function<domain::Building(const domain::Building&)> change)
{
    ++m_writes;
    auto self = shared_from_this();
    auto locking = self->m_operations.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    // The change applies to the building as it is when this update's turn comes.
    const std::optional<domain::Building> stored = self->getById(id);
    if (!stored)
        co_return;
    co_await self->updateUnlocked(change(*stored));
}

QCoro::Task<domain::Building> RestBuildingRepository::applyChangedAttributes(
    domain::Building stored, domain::Building updated)
{
    ++m_writes;
    auto self = shared_from_this();
    auto locking = self->m_operations.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    co_return co_await self->writeDifference(std::move(stored), std::move(updated));
}

QCoro::Task<> RestBuildingRepository::readAll()
{
    auto self = shared_from_this();
    auto reading = self->m_restApi->getAllProjects();
    QList<dto::Project> projects = co_await std::move(reading);
    co_await self->publish(std::move(projects));
}

QCoro::Task<> RestBuildingRepository::publish(QList<dto::Project> projects)
{
    auto self = shared_from_this();
    // Gathered and merged with the known ones in a worker while the buildings are converted: tens of
    // thousands of positions.
    Converter::DevicePaths known = self->m_readPaths;
    auto gathering = runInWorker(&withDevicePathsOf, known, projects);
    auto converting = buildingsOf(self->m_converter, projects);
    auto buildings = co_await std::move(converting);
    auto gathered = awaitWorker(std::move(gathering));
    Converter::DevicePaths merged = co_await std::move(gathered);
    self->takeReadPaths(std::move(known), std::move(merged));
    auto indexing = indexInWorker(buildings);
    std::shared_ptr<const domain::BuildingIndex> index = co_await std::move(indexing);
    // Publishing tells every holder of the buildings: in a turn of its own, not at the end of the last
    // room's.
    co_await foundation::zeroPause();
    if (!self->isDisposed())
        self->setIndexedState(std::move(buildings), std::move(index));
}

QCoro::Task<domain::Building> RestBuildingRepository::readBack(QString projectId)
{
    auto self = shared_from_this();
    auto reading = self->m_restApi->getProject(projectId);
    dto::Project project = co_await std::move(reading);
    // Gathered and merged with the known ones in a worker while the building is converted: tens of
    // thousands of positions.
    Converter::DevicePaths known = self->m_readPaths;
    auto gathering = runInWorker(&withDevicePathsOf, known, QList<dto::Project> { project });
    auto converting = buildingOf(self->m_converter, project, std::make_shared<foundation::TimeSlice>());
    domain::Building building = co_await std::move(converting);
    auto gathered = awaitWorker(std::move(gathering));
    Converter::DevicePaths merged = co_await std::move(gathered);
    self->takeReadPaths(std::move(known), std::move(merged));
    foundation::freeInWorker(std::move(project));
    auto indexing = indexInWorker(self->mergeState({ building }));
    std::shared_ptr<const domain::BuildingIndex> index = co_await std::move(indexing);
    // Publishing tells every holder of the buildings: in a turn of its own, not at the end of the last
    // room's.
    co_await foundation::zeroPause();
    // Merged again: an index of a set that changed meanwhile is not taken.
    if (!self->isDisposed())
        self->setIndexedState(self->mergeState({ building }), std::move(index));
    // The callers' copies of the building as it was are the last to hold its rooms: they are freed as the
    // write ends, in a turn after the one that told every holder of the new building.
    co_await foundation::zeroPause();
    co_return building;
}

void RestBuildingRepository::takeReadPaths(Converter::DevicePaths known, Converter::DevicePaths merged)
{
    // Paths another read added since `known` was taken stay known.
    if (m_readPaths.isSharedWith(known))
        std::swap(m_readPaths, merged);
    else
        m_readPaths.insert(merged);
    foundation::freeInWorker(std::pair(std::move(known), std::move(merged)));
}

QCoro::Task<domain::Building> RestBuildingRepository::createUnlocked(domain::Building building)
{
    auto self = shared_from_this();
    auto ensuring = foundation::attempt(self->ensureDeviceTypeInfos(building));
    if ((co_await std::move(ensuring)).failed())
        throwUnknown();
    std::optional<dto::Project> project;
    try {
        project = self->m_converter->buildingToProject(building, self->m_readPaths);
    } catch (...) {
        throwUnknown();
    }
    auto posting = foundation::attempt(self->m_restApi->createProject(*project));
    const foundation::Attempt<QString> created = co_await std::move(posting);
    if (created.failed()) {
        // The building may have been made all the same, only the answer lost.
        co_await self->resynchronise();
        throwUnknown();
    }
    auto reading = foundation::attempt(self->readBack(*created.value));
    foundation::Attempt<domain::Building> stored = co_await std::move(reading);
    if (stored.failed()) {
        co_await self->resynchronise();
        throwUnknown();
    }
    co_return std::move(*stored.value);
}

QCoro::Task<domain::Building> RestBuildingRepository::updateUnlocked(domain::Building building)
{
    auto self = shared_from_this();
    const std::optional<domain::Building> stored = self->getById(building.id());
    if (!stored)
        throwNotHeld(building.id());
    if (*stored == building)
        co_return building;
    co_return co_await self->writeDifference(*stored, std::move(building));
}

QCoro::Task<domain::Building> RestBuildingRepository::writeDifference(
    domain::Building stored, domain::Building updated)
{
    auto self = shared_from_this();
    auto writing = foundation::attempt(self->writeAndReadBack(std::move(stored), std::move(updated)));
    foundation::Attempt<domain::Building> written = co_await std::move(writing);
    if (!written.failed())
        co_return std::move(*written.value);
    co_await self->resynchronise();
    throwUnknown();
}

QCoro::Task<domain::Building> RestBuildingRepository::writeAndReadBack(
    domain::Building stored, domain::Building updated)
{
    auto self = shared_from_this();
    co_await self->ensureDeviceTypeInfos(updated);
    std::optional<dto::Project> project;
    if (!stored.isShallowEqualTo(updated)) {
        auto converting = projectOf(self->m_converter, updated, self->m_readPaths);
        project = co_await std::move(converting);
    }
    // The plan lets go of the known paths before the read back adds to them (it would copy them all).
    QList<BuildingWritePlan::Write> writes
        = BuildingWritePlan(self->m_restApi, self->m_converter, self->m_readPaths)
              .writes(stored, updated, std::move(project));
    for (const BuildingWritePlan::Write& write : std::as_const(writes))
        co_await write();
    // A building's write holds its whole record: tens of thousands of positions, freed in a worker.
    foundation::freeInWorker(std::move(writes));
    co_return co_await self->readBack(updated.id());
}

QCoro::Task<> RestBuildingRepository::ensureDeviceTypeInfos(domain::Building building)
{
    auto self = shared_from_this();
    co_await self->m_deviceTypeInfos->addAll(deviceTypeInfosOf(building));
}

QCoro::Task<> RestBuildingRepository::resynchronise()
{
    auto self = shared_from_this();
    // The controller holds what was written so far; a failing read leaves the set as it was.
    co_await foundation::attempt(self->readAll());
}

} // namespace infra
