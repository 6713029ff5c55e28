/*
 * Keeps a sorted list of the stored buildings with their room groups and carries out the user's
 * edits on them. Edits do not touch the state's buildings: each goes to the repository, and
 * onUpdate builds a new state when the repository or the group relations change. Changes to floors
 * and rooms go through edit, which hands the repository a function from the old building to the
 * new one. Creating also runs inside whileAdding, which marks the state as busy. Names are checked
 * first, so a bad one fails before the repository is asked to write.
 */
#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "misc/state_listeners.h"

#include <QPointer>

#include <algorithm>

namespace app {
namespace {

using domain::Building;

// ImportedBuilding::nameLimit holds the same 40 separately; changing only one lets imported and
// typed names follow different limits.
constexpr qsizetype structureNameLimit = 40;

// The trimmed name; a name the editor does not store fails the edit before anything is written.
domain::Name checkedName(const QString& text)
{
    if (domain::Name::validate(text, structureNameLimit) != domain::NameValidity::allowed)
        throw domain::DomainErrorException(domain::DomainError::nameValidation);
    return domain::Name::withoutValidation(text);
}

// Both arguments are taken by value, so the coroutine owns them until the write ends, even if the
// cubit is gone by then.
QCoro::Task<> created(std::shared_ptr<domain::BuildingRepository> buildings, Building building)
{
    auto creating = buildings->create(std::move(building));
    co_await std::move(creating);
}

[[noreturn]] void throwWrongIndices()
{
    throw domain::DomainErrorException(domain::DomainError::wrongConfiguration);
}

// With a size of 3 this accepts 0 to 2, and with an empty list nothing.
bool isIndex(qsizetype index, qsizetype size)
{
    return index >= 0 && index < size;
}

// An insertion place: an index of the list or its end.
bool isPlace(qsizetype index, qsizetype size)
{
    return index >= 0 && index <= size;
}

} // namespace

BuildingStructureOverviewCubit::BuildingStructureOverviewCubit(
    std::shared_ptr<domain::BuildingRepository> buildings,
    std::shared_ptr<const domain::BuildingFactory> factory,
    std::shared_ptr<domain::StructureGroupRelations> relations,
    std::shared_ptr<const foundation::UuidService> uuidService,
    std::shared_ptr<const domain::Quorvane> quorvane)
    : BlocListenersMixin(BuildingStructureOverviewState {})
    , m_buildings(std::move(buildings))
    , m_factory(std::move(factory))
    , m_relations(std::move(relations))
    , m_uuidService(std::move(uuidService))
    , m_quorvane(std::move(quorvane))
{
    // The first state is worked out once, not once per holder followed: each pass walks every room.
    constexpr bool fireImmediately = false;
    foundation::listenToState(
        listeners(), *m_buildings, [this](const auto&) { onUpdate(); }, fireImmediately);
    foundation::listenToState(
        listeners(), *m_relations, [this](const auto&) { onUpdate(); }, fireImmediately);
    // Runs after both listeners are registered and fills the state from what the two holders
    // contain now.
    onUpdate();
}

QCoro::Task<> BuildingStructureOverviewCubit::createBuilding(QString name)
{
    const Building building = m_factory->createBuilding(checkedName(name).text());
    const auto buildings = m_buildings;
    auto adding
        = whileAdding([buildings, building]() -> QCoro::Task<> { return created(buildings, building); });
    co_await std::move(adding);
}

QCoro::Task<> BuildingStructureOverviewCubit::createFloor(QString name, QString buildingId)
{
    const domain::Floor floor = m_factory->createFloor(checkedName(name).text());
    // An unknown building ends the call quietly, before whileAdding could mark the state as busy.
    // A bad name has already thrown by then.
    if (!m_buildings->getById(buildingId))
        co_return;
    auto adding = whileAdding([this, buildingId, floor] {
        return edit(buildingId, [floor](const Building& building) { return building.addFloor(floor); });
    });
    co_await std::move(adding);
}

QCoro::Task<> BuildingStructureOverviewCubit::createRoom(QString name, QString floorId)
{
    const domain::Room room = m_factory->createRoom(checkedName(name).text());
    // As in createFloor, a missing parent means nothing is written and no busy mark appears.
    if (!m_buildings->getFloorById(floorId))
        co_return;
    auto adding = whileAdding([this, floorId, room] {
        // edit is given the floor's id, and addRooms needs the same id again to find the floor
        // within the building.
        return edit(floorId,
            [room, floorId](const Building& building) { return building.addRooms(floorId, { room }); });
    });
    co_await std::move(adding);
}

QCoro::Task<> BuildingStructureOverviewCubit::renameBuilding(QString buildingId, QString text)
{
    const domain::Name name = checkedName(text);
    auto editing
        = edit(buildingId, [name](const Building& building) { return building.copyWith({ .name = name }); });
    co_await std::move(editing);
}

QCoro::Task<> BuildingStructureOverviewCubit::renameFloor(QString floorId, QString text)
{
    const domain::Name name = checkedName(text);
    auto editing = edit(
        floorId, [name, floorId](const Building& building) { return building.renameFloor(floorId, name); });
    co_await std::move(editing);
}

QCoro::Task<> BuildingStructureOverviewCubit::renameRoom(QString roomId, QString text)
{
    const domain::Name name = checkedName(text);
    auto editing = edit(
        roomId, [name, roomId](const Building& building) { return building.renameRoom(roomId, name); });
    co_await std::move(editing);
}

QCoro::Task<> BuildingStructureOverviewCubit::deleteBuilding(QString buildingId)
{
    // The local copy keeps the repository alive until the deletion ends, whatever happens to the
    // cubit.
    const auto buildings = m_buildings;
    auto deleting = buildings->deleteById(std::move(buildingId));
    co_await std::move(deleting);
}

QCoro::Task<> BuildingStructureOverviewCubit::deleteFloor(QString floorId)
{
    auto editing
        = edit(floorId, [floorId](const Building& building) { return building.deleteFloor(floorId); });
    co_await std::move(editing);
}

QCoro::Task<> BuildingStructureOverviewCubit::deleteRoom(QString roomId)
{
    auto editing = edit(roomId, [roomId](const Building& building) { return building.deleteRoom(roomId); });
    co_await std::move(editing);
}

QCoro::Task<> BuildingStructureOverviewCubit::moveFloor(
    QString buildingId, qsizetype oldIndex, qsizetype newIndex)
{
    auto editing = edit(buildingId, [oldIndex, newIndex](const Building& building) {
        // The indices are checked inside the change, against the building that is really being
        // altered rather than the one last shown.
        const qsizetype floors = building.floors().size();
        // The target is a place in the list without the moved floor, hence the size less one. With
        // 3 floors, newIndex may be 0 to 2, and 2 means the end.
        if (!isIndex(oldIndex, floors) || !isPlace(newIndex, floors - 1))
            throwWrongIndices();
        return building.moveFloor(oldIndex, newIndex);
    });
    co_await std::move(editing);
}

QCoro::Task<> BuildingStructureOverviewCubit::moveRoom(QString buildingId, qsizetype oldRoomIndex,
    qsizetype oldFloorIndex, qsizetype newRoomIndex, qsizetype newFloorIndex)
{
    auto editing = edit(
        buildingId, [oldRoomIndex, oldFloorIndex, newRoomIndex, newFloorIndex](const Building& building) {
            const QList<domain::Floor>& floors = building.floors();
            // Both floor indices must be checked before at() uses them below.
            if (!isIndex(oldFloorIndex, floors.size()) || !isIndex(newFloorIndex, floors.size()))
                throwWrongIndices();
            const qsizetype sourceRooms = floors.at(oldFloorIndex).rooms().size();
            // A room moved within its floor no longer counts there. On a floor of 4 rooms,
            // newRoomIndex may be 0 to 3 for its own rooms and 0 to 4 for a room from another
            // floor.
            const qsizetype targetRooms
                = floors.at(newFloorIndex).rooms().size() - (oldFloorIndex == newFloorIndex ? 1 : 0);
            if (!isIndex(oldRoomIndex, sourceRooms) || !isPlace(newRoomIndex, targetRooms))
                throwWrongIndices();
            return building.moveRoom(oldRoomIndex, oldFloorIndex, newRoomIndex, newFloorIndex);
        });
    co_await std::move(editing);
}

QCoro::Task<> BuildingStructureOverviewCubit::duplicateFloor(QString floorId)
{
    // Drawn once outside the change, so the change gives the same result for the same building
    // however often it is applied.
    const QString newId = m_uuidService->getId();
    auto editing = edit(floorId,
        [floorId, newId](const Building& building) { return building.duplicateFloor(floorId, newId); });
    co_await std::move(editing);
}

// For buildings these are the names in the current state, and currentName is ignored. For other
// types the set holds just currentName, or nothing when there is none; names of neighbouring
// floors or rooms are not collected.
foundation::OrderedSet<QString> BuildingStructureOverviewCubit::getExistingNames(
    StructureEntityType type, const std::optional<QString>& currentName) const
{
    foundation::OrderedSet<QString> names;
    if (type == StructureEntityType::building) {
        for (const Building& building : state().buildings)
            names.insert(building.name().text());
    } else if (currentName) {
        names.insert(*currentName);
    }
    return names;
}

bool BuildingStructureOverviewCubit::isApex() const
{
    return m_quorvane->features().contains(domain::QuorvaneFeature::apex);
}

void BuildingStructureOverviewCubit::onUpdate()
{
    // Copied into a list of its own, because sorting must not disturb the repository's order.
    const auto& held = m_buildings->state();
    QList<Building> buildings(held.begin(), held.end());
    // Stable, so buildings that compare as equal keep the repository's order and do not swap
    // places between updates.
    std::ranges::stable_sort(
        buildings, [](const Building& a, const Building& b) { return a.compareTo(b) < 0; });
    // Builds a fresh state instead of altering the old one, so addingNewEntity is not carried over
    // from a running creation.
    emit(BuildingStructureOverviewState {
        .buildings = std::move(buildings), .roomGroupMap = m_relations->groupsByRoomId() });
}

// Sets addingNewEntity, then runs the edit that start returns. Only a failure resets the flag
// here; after a success that is left to the state onUpdate emits for the changed repository.
QCoro::Task<> BuildingStructureOverviewCubit::whileAdding(std::function<QCoro::Task<>()> start)
{
    QPointer self(this);
    BuildingStructureOverviewState adding = state();
    adding.addingNewEntity = true;
    emit(std::move(adding));
    try {
        // start is called inside the try, so an exception thrown before the first wait resets the
        // flag as well.
        auto editing = start();
        co_await std::move(editing);
    } catch (...) {
        if (self) {
            // Starts from the current state, not the copy made before the edit, so updates that
            // arrived in the meantime are kept.
            BuildingStructureOverviewState failed = self->state();
            failed.addingNewEntity = false;
            self->emit(std::move(failed));
        }
        // Passed on even when the cubit is gone, so the caller still learns of the failure.
        throw;
    }
}

// The id may be that of a building, a floor or a room, as the callers pass all three; the change
// always receives the whole building.
QCoro::Task<> BuildingStructureOverviewCubit::edit(QString id, Change change)
{
    // Held locally so that the repository outlives the wait even if the cubit does not.
    const auto buildings = m_buildings;
    auto updating = buildings->handleUpdate(std::move(id), std::move(change));
    co_await std::move(updating);
}

} // namespace app
