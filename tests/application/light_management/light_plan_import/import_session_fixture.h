#pragma once

#include "application/light_management/building_structure/import/building_structure_customization_state.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "support/light_management/logged_in_fixture.h"

#include <QPointF>
#include <QRectF>

namespace test::light_management {

// A logged-in session over the realistic installation with its repositories loaded: the building "b1"
// Head office with the floors "f1" Ground floor (rooms "r1" Office with the positions "dp1" (2.5, 2) of l1
// and ms2 and "dp2" (0.2, 1) of s11, "r2" Meeting room, and "r4" Store at (10, 0) 4 x 4, 3 m high, without
// positions, as an earlier import stored it) and "f2" First floor (room "r3" Corridor).
class ImportSessionFixture : public LoggedInFixture
{
public:
    // A room as a plan gives it: a new id ("i1", "i2", ...), the outline of `area`, 3 m high, and a light
    // position 2.5 m high at each point.
    domain::Room plannedRoom(const QString& name, QRectF area, const QList<QPointF>& lights = {});
    // What a plan of that project and floor gives, with number "2027-3", author "K. Import" and the
    // description "From the plan".
    static domain::ImportResult result(
        const QString& projectName, const QString& floorName, const QList<domain::Room>& rooms);

protected:
    void SetUp() override;
    void installInstallation() override;

    std::shared_ptr<domain::BuildingRepository> buildings;

private:
    int m_nextId = 0;
};

// "Head office: Ground floor (Office, Meeting room); First floor (Corridor) / Annex: ..." in the
// repository's order.
QString structureLine(const foundation::OrderedSet<domain::Building>& buildings);
// "r1 Office [dp1 l1 ms2, <new>]" for each room of the floor: id (or "<new>" for an id the import or the
// controller gave), name and positions with their devices.
QString floorLine(const domain::Floor& floor);
// "Ground floor updated all [Office updated selected, Storage added deselected]".
QString rowsLine(const app::BuildingStructureCustomizationState& state);

} // namespace test::light_management
