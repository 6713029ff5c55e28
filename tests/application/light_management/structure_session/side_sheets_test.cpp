/*
 * Exercises the structure filter side sheet: the tree of buildings, floors and rooms it offers,
 * and the switch between floor plan and lists as the selection changes. The fixture adds rooms to
 * the controller before the session reads it, and sheet() creates the cubit with given filter
 * parameters and logs its states. Selections and view changes go in through the cubit; the tests
 * read the results from its state, rendered by treeLine(), or from the sequence of logged lines.
 */
#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_cubit.h"
#include "structure_session_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::light_management::idsOf;
using Row = app::StructureEntityState;

// "b1 Head office invisible [f1 Ground floor deselected [r1 Office deselected, ...], ...]"
QString treeLine(const QList<Row>& rows)
{
    QStringList texts;
    for (const Row& row : rows) {
        // The selection's text has the form "Type.value"; section 1 keeps the value.
        QString text = row.id + u' ' + row.name + u' ' + toText(row.selection).section(u'.', 1);
        // Recurses into the children, so the brackets show the nesting; a row without children
        // gets none.
        if (!row.children.isEmpty())
            text += QStringLiteral(" [") + treeLine(row.children) + u']';
        texts.append(text);
    }
    return texts.join(QStringLiteral(", "));
}

// "f1 plan" or "- lists".
QString filteredSheetLine(const app::StructureFilteredSideSheetState& state)
{
    return (state.selectedStructureId.isEmpty() ? QStringLiteral("-") : state.selectedStructureId) + u' '
        + (state.isFloorPlanVisible ? QStringLiteral("plan") : QStringLiteral("lists"));
}

class StructureSideSheetTest : public test::light_management::StructureSessionFixture
{
protected:
    StructureSideSheetTest()
        : StructureSessionFixture(true)
    {
    }

    // Each floor gets a third room; the ground floor's has no outline.
    void installInstallation() override
    {
        // The floors f1 and f2 must be on the controller before rooms can be added to them.
        StructureSessionFixture::installInstallation();
        addRoomOnController("f1", "r4", "Kitchen", false);
        addRoomOnController("f2", "r5", "Lounge", true);
        addRoomOnController("f2", "r6", "Store", true);
    }

    std::shared_ptr<app::StructureFilterSideSheetCubit> sheet(app::FilterParams params)
    {
        auto created = registry.getWith<app::StructureFilterSideSheetCubit>(params);
        // The state at this moment is logged too: the plan test expects "sheet: - plan" before its
        // first selection.
        log.watch(QStringLiteral("sheet"), *created, filteredSheetLine);
        return created;
    }
};

// One building row without a mark, its two floors and their three rooms each; no device positions.
TEST_F(StructureSideSheetTest, TheTreeHoldsFloorsAndRoomsWithOneRadioMark)
{
    const auto created = sheet(app::FilterParams { QStringLiteral("r5"), true, true });

    EXPECT_EQ(treeLine(created->state().structureStates()),
        QStringLiteral(
            "b1 Head office invisible [f1 Ground floor deselected [r1 Office deselected, r2 Meeting room "
            "deselected, r4 Kitchen deselected], f2 First floor deselected [r3 Corridor deselected, r5 "
            "Lounge selected, r6 Store deselected]]"));
    const auto rows = created->state().structureStates();
    EXPECT_EQ(rows.constFirst().backgroundType, Row::BackgroundType::radioButton);
    const auto groupIds = [&created](const char* roomId) {
        // The result of find() is dereferenced unchecked, so the id asked for must be a key of the
        // map.
        return idsOf(*created->state().roomGroupMap.find(QString::fromLatin1(roomId)),
            [](const domain::Group& group) { return group.id(); });
    };
    EXPECT_EQ(groupIds("r1"), QStringLiteral("g1 g2"));
    EXPECT_EQ(groupIds(""), QStringLiteral("g4"));

    renameRoomOnController("r5", "Library");
    reloadBuildings();
    settle();
    // Follows the first building to its last floor, f2. The renamed room keeps its mark, since the
    // selection goes by id and not by name.
    EXPECT_EQ(treeLine(created->state().structureStates().constFirst().children.constLast().children),
        QStringLiteral("r3 Corridor deselected, r5 Library selected, r6 Store deselected"));
}

// A room without an outline turns the plan view off, and it stays off for a floor with outlines until the
// toggle is switched; a reset keeps the view.
TEST_F(StructureSideSheetTest, ARoomWithoutOutlineTurnsThePlanOff)
{
    const auto created = sheet(app::FilterParams { QString(), false, true });

    created->selectStructure(QStringLiteral("f1"));
    created->selectStructure(QStringLiteral("r4"));
    // Holds although r4 itself has no outline and the view has gone to lists, so this answer must
    // not be read as whether the plan is showing.
    EXPECT_TRUE(created->selectionHasGeometry());
    created->selectStructure(QStringLiteral("f2"));
    // Needed to get the plan back, as selecting f2 alone leaves the lists; the reset that follows
    // then has a plan to keep.
    created->setView(true);
    created->selectStructure(QString());
    EXPECT_TRUE(created->selectionHasGeometry());
    settle();

    // One line for the start and one for each of the five calls.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("sheet: ")),
        QStringList({ "sheet: - plan", "sheet: f1 plan", "sheet: r4 lists", "sheet: f2 lists",
            "sheet: f2 plan", "sheet: - plan" }));
}

} // namespace
