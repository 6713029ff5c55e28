/*
 * Prepares a logged-in session with a known set of buildings, makes plan data for imports, and
 * turns buildings, floors and import rows into single lines of text for comparison. SetUp builds
 * on the base login, loads the repositories and empties the log, so that a test reads only the
 * lines it causes itself. floorLine passes ids through shownId, since ids given during a test are
 * not fixed, and rowsLine leaves each row to rowText.
 */
#include "import_session_fixture.h"

#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "support/light_management/state_lines.h"
#include "support/run_task.h"

#include <QRegularExpression>

namespace test::light_management {
namespace {

const QString structuresPath = QStringLiteral("rest/devices/structures/");

// The installation's own ids as they are; any id an import or the controller gave is "<new>".
QString shownId(const QString& id)
{
    // The pattern has to cover the whole id: r4 and dp12 stay as they are, while i1 or r4x becomes
    // "<new>".
    static const QRegularExpression installed(
        QRegularExpression::anchoredPattern(QStringLiteral("(b|f|r|dp)\\d+")));
    return installed.match(id).hasMatch() ? id : QStringLiteral("<new>");
}

QString rowText(const app::StructureEntityState& row)
{
    // section(u'.', 1) keeps what follows the first dot, so the part in front of a badge or
    // selection is dropped.
    QString text = row.name + u' ' + app::toText(row.badge).section(u'.', 1) + u' '
        + app::toText(row.selection).section(u'.', 1);
    if (row.type != domain::StructureType::floor)
        return text;
    QStringList children;
    for (const app::StructureEntityState& child : row.children)
        children.append(rowText(child));
    return text + QStringLiteral(" [") + children.join(QStringLiteral(", ")) + u']';
}

} // namespace

void ImportSessionFixture::SetUp()
{
    LoggedInFixture::SetUp();
    // A fatal assertion in the base only leaves that function, so its failure is checked here
    // before the load needs the session.
    if (HasFatalFailure())
        return;
    const auto loaded = runTask(get<domain::QuorvaneInitialRepoLoader>()->load(), std::chrono::seconds(20));
    ASSERT_TRUE(loaded.finished && !loaded.threw());
    buildings = get<domain::BuildingRepository>();
    log.take();
}

void ImportSessionFixture::installInstallation()
{
    LoggedInFixture::installInstallation();
    // This is a copy of the stored resource; the controller knows r4 only after set writes the
    // copy back at the end.
    auto structures = *controller->resources().get(structuresPath);
    for (auto& floor : structures["projects"][0]["floors"]) {
        if (floor["id"] != "f1")
            continue;
        floor["rooms"].push_back(ResourceStore::Json::parse(R"({"id": "r4", "name": "Store", "type": "room",
            "actionCount": 0, "sortIndex": 2, "parentId": "f1", "structureUrl": "", "groupIds": [], "tags": [],
            "geometry": {"baseareax": 0, "baseareay": 0, "height": 3, "offsetx": 0, "offsety": 0},
            "roomGeometry": [{"x": 10, "y": 0}, {"x": 14, "y": 0}, {"x": 14, "y": 4}, {"x": 10, "y": 4}],
            "devicePositions": []})"));
    }
    controller->resources().set(structuresPath, structures);
}

domain::Room ImportSessionFixture::plannedRoom(const QString& name, QRectF area, const QList<QPointF>& lights)
{
    // Rooms and positions draw from one counter: a first room with two lights gets i1 and its
    // positions i2 and i3, so the next room is i4.
    const QString roomId = QStringLiteral("i%1").arg(++m_nextId);
    foundation::OrderedSet<domain::DevicePosition> positions;
    for (const QPointF& light : lights)
        positions.insert(domain::DevicePosition(QStringLiteral("i%1").arg(++m_nextId), light, {}, 2.5,
            domain::DeviceTypeInfo::generic(domain::DeviceType::light)));
    // The corners must follow the outline in order; QRectF(0, 0, 2, 2) gives (0, 0), (2, 0), (2,
    // 2), (0, 2).
    const domain::RoomGeometry geometry(
        { area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft() }, 3, {}, {});
    return domain::Room(roomId, domain::Name::withoutValidation(name), geometry, std::move(positions));
}

domain::ImportResult ImportSessionFixture::result(
    const QString& projectName, const QString& floorName, const QList<domain::Room>& rooms)
{
    return { QStringLiteral("plan.dxf"),
        { QStringLiteral("2027-3"), projectName, floorName, QStringLiteral("K. Import"),
            QStringLiteral("From the plan"), domain::LinearDimensionUnit::meters, QStringLiteral("AC1032") },
        rooms };
}

QString structureLine(const foundation::OrderedSet<domain::Building>& buildings)
{
    return buildingsLine(QList<domain::Building>(buildings.values().begin(), buildings.values().end()));
}

QString floorLine(const domain::Floor& floor)
{
    QStringList rooms;
    for (const domain::Room& room : floor.rooms()) {
        QStringList positions;
        for (const domain::DevicePosition& position : room.devicePositions()) {
            // A position without devices is its id alone, and a room without positions ends in [].
            QStringList parts { shownId(position.id()) };
            for (const QString& device : position.deviceIds())
                parts.append(device);
            positions.append(parts.join(u' '));
        }
        rooms.append(shownId(room.id()) + u' ' + room.name().text() + QStringLiteral(" [")
            + positions.join(QStringLiteral(", ")) + u']');
    }
    return rooms.join(QStringLiteral(", "));
}

QString rowsLine(const app::BuildingStructureCustomizationState& state)
{
    QStringList rows;
    for (const app::StructureEntityState& row : state.entryStates())
        rows.append(rowText(row));
    return rows.join(QStringLiteral("; "));
}

} // namespace test::light_management
