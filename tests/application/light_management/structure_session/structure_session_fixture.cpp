/*
 * Prepares the logged-in session that the structure tests share and turns its states into short
 * text lines they can compare. Setup logs in, loads the repositories and only then follows the
 * notifier, so a test starts with an empty log. The methods that change rooms on the controller go
 * through one helper that rewrites the stored structures document. A test then reloads the
 * buildings to bring the change into the session. The line formats are matched literally by the
 * tests, so changing a word or the order of parts breaks their expected strings.
 */
#include "structure_session_fixture.h"

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "support/controller/realistic_installation.h"
#include "support/run_task.h"

namespace test::light_management {
namespace {

const QString structuresPath = QStringLiteral("rest/devices/structures/");

QString plainIds(const foundation::OrderedSet<QString>& ids)
{
    return idsOf(ids, [](const QString& id) { return id; });
}

} // namespace

StructureSessionFixture::StructureSessionFixture(bool apex, QStringList floorsWithoutOutlines)
    : m_floorsWithoutOutlines(std::move(floorsWithoutOutlines))
{
    // Chosen in the constructor, so that it is in place before SetUp logs in.
    if (apex)
        persona = Persona::apexSuperuser();
}

void StructureSessionFixture::SetUp()
{
    LoggedInFixture::SetUp();
    // A fatal assertion only leaves the function it stands in, so without this check a failed
    // login would still run on into the load below.
    if (HasFatalFailure())
        return;
    const auto loaded = runTask(get<domain::QuorvaneInitialRepoLoader>()->load(), std::chrono::seconds(20));
    ASSERT_TRUE(loaded.finished && !loaded.threw());
    notifier = get<app::StructureNotifier>();
    listeners.addDisposeHandler(notifier->addListener(
        [this](const app::StructureState& state) {
            log.add(QStringLiteral("notifier: ") + notifierLine(state));
        },
        false));
    // Drops what login and loading logged, so expected lines begin with the test's own steps.
    log.take();
}

void StructureSessionFixture::installInstallation()
{
    LoggedInFixture::installInstallation();
    // Needs the structures document that the base has just installed. A subclass that overrides
    // this method without calling it gets no outlines removed.
    for (const QString& floorId : m_floorsWithoutOutlines)
        setOutlinesOnController(floorId, false);
}

void StructureSessionFixture::editRoomsOnController(
    const std::function<void(const std::string& floorId, ResourceStore::Json& rooms)>& edit)
{
    // Edits a copy: `edit` changes the rooms in place, floor by floor, but the controller holds
    // the old document until the final set().
    auto structures = *controller->resources().get(structuresPath);
    for (auto& project : structures["projects"]) {
        for (auto& floor : project["floors"])
            edit(floor["id"].get<std::string>(), floor["rooms"]);
    }
    controller->resources().set(structuresPath, structures);
}

void StructureSessionFixture::setOutlinesOnController(const QString& floorId, bool outlines)
{
    // Turning outlines on does not restore the former ones: every room of the floor gets the same
    // triangle. An empty array stands for no outline.
    const auto corners = outlines
        ? ResourceStore::Json::parse(R"([{"x": 0, "y": 0}, {"x": 4, "y": 0}, {"x": 4, "y": 4}])")
        : ResourceStore::Json::array();
    editRoomsOnController([&floorId, &corners](const std::string& id, ResourceStore::Json& rooms) {
        if (id != floorId.toStdString())
            return;
        for (auto& room : rooms)
            room["roomGeometry"] = corners;
    });
}

void StructureSessionFixture::renameRoomOnController(const char* roomId, const char* name)
{
    editRoomsOnController([roomId, name](const std::string&, ResourceStore::Json& rooms) {
        for (auto& room : rooms) {
            // An id that matches no room changes nothing and reports nothing.
            if (room["id"] == roomId)
                room["name"] = name;
        }
    });
}

void StructureSessionFixture::addRoomOnController(
    const char* floorId, const char* roomId, const char* name, bool outline)
{
    editRoomsOnController([=](const std::string& id, ResourceStore::Json& rooms) {
        if (id != floorId)
            return;
        // Copying the first room fills the fields not set here, so the floor must already hold a
        // room. With `outline` true the new room takes over whatever outline that room has.
        ResourceStore::Json room = rooms.front();
        room["id"] = roomId;
        room["name"] = name;
        // Taken before the append: on a floor with two rooms the new one gets 2.
        room["sortIndex"] = rooms.size();
        // Otherwise the new room would share the device positions of the copied one.
        room["devicePositions"] = ResourceStore::Json::array();
        if (!outline)
            room["roomGeometry"] = ResourceStore::Json::array();
        rooms.push_back(room);
    });
}

void StructureSessionFixture::removeRoomOnController(const char* roomId)
{
    editRoomsOnController([roomId](const std::string&, ResourceStore::Json& rooms) {
        for (auto room = rooms.begin(); room != rooms.end(); ++room) {
            if ((*room)["id"] == roomId) {
                rooms.erase(room);
                // Erasing invalidates the loop's iterator, so the walk must stop here. This leaves
                // only the current floor's call; the other floors are still visited.
                return;
            }
        }
    });
}

void StructureSessionFixture::reloadBuildings()
{
    const auto reloaded = runTask(get<domain::BuildingRepository>()->reload());
    // A failure marks the test as failed but returns only from this method, so the calling test
    // goes on.
    ASSERT_TRUE(reloaded.finished && !reloaded.threw());
}

std::shared_ptr<app::StructureFilterCubit> StructureSessionFixture::watchedFilter()
{
    auto filter = get<app::StructureFilterCubit>();
    log.watch(QStringLiteral("filter"), *filter, filterLine);
    return filter;
}

QStringList StructureSessionFixture::stateLines() const
{
    QStringList lines = log.lines();
    lines.removeIf([](const QString& line) { return line.startsWith(u"request: "); });
    return lines;
}

QString filterLine(const app::StructureFilterState& state)
{
    QStringList parts;
    // The rooms and filtered lists are dereferenced only while the filter is active; without a
    // selection "none" replaces all five parts.
    if (!state.filterActive) {
        parts.append(QStringLiteral("none"));
    } else {
        parts.append(idsOf(*state.rooms, [](const domain::Room& room) { return room.id(); }));
        parts.append(QStringLiteral("groups ")
            + idsOf(*state.filteredGroups, [](const domain::Group& group) { return group.id(); }));
        parts.append(QStringLiteral("scenes ")
            + idsOf(*state.filteredScenes, [](const domain::LightScene& scene) { return scene.id(); }));
        // These are single logical ids, such as "l1 ms2 s11", not whole physical devices.
        parts.append(QStringLiteral("devices ") + plainIds(*state.filteredDeviceIds));
        parts.append(QStringLiteral("lights ") + plainIds(*state.filteredLogicalLightIds));
    }
    parts.append(state.isFloorPlanVisible ? QStringLiteral("plan") : QStringLiteral("lists"));
    if (state.isShowingInitialFloorPlanAfterConnect)
        parts.append(QStringLiteral("first"));
    if (!state.structureHasGeometry)
        parts.append(QStringLiteral("no geometry"));
    return parts.join(QStringLiteral(" | "));
}

QString notifierLine(const app::StructureState& state)
{
    // Keeps both places visible when ids are empty, giving "-/-". A floor selected as a whole
    // appears twice, as in "f2/f2 plan".
    const auto orDash = [](const QString& id) { return id.isEmpty() ? QStringLiteral("-") : id; };
    return orDash(state.floorId) + u'/' + orDash(state.focusedId) + u' '
        + (state.isFloorPlanMode ? QStringLiteral("plan") : QStringLiteral("lists"));
}

} // namespace test::light_management
