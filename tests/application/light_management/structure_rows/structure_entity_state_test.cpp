#include "application/light_management/utils/structure_tree/structure_entity_state.h"
#include "domain/light_management/building_structure/building_structures/building.h"
#include "support/light_management/device_position_builder.h"

#include <gtest/gtest.h>

namespace {

using app::StructureEntityState;
using Badge = StructureEntityState::BadgeState;
using Selection = StructureEntityState::SelectionState;
using domain::StructureType;

domain::Room room(const char* id, const char* name)
{
    domain::Room empty = domain::Room::empty(QString::fromLatin1(id));
    return empty.copyWith({ .name = domain::Name::withoutValidation(QString::fromLatin1(name)),
        .devicePositions = foundation::OrderedSet<domain::DevicePosition> {
            test::light_management::position("p1", QPointF(1, 1)) } });
}

domain::Building building()
{
    return domain::Building(QStringLiteral("b1"), QStringLiteral("7"),
        domain::Name::withoutValidation(u"Office"_qs), QStringLiteral("unknown"), QStringLiteral("none"),
        { domain::Floor(QStringLiteral("f1"), domain::Name::withoutValidation(u"Ground"_qs),
            { room("r1", "Hall"), room("r2", "Lab") }) });
}

// "b1 building Office SelectionState.all BadgeState.none [f1 floor Ground ...]"
QString rowsText(const QList<StructureEntityState>& rows)
{
    QStringList texts;
    for (const StructureEntityState& row : rows) {
        QString text = row.id + u' ' + domain::toText(row.type).section(u'.', 1) + u' ' + row.name + u' '
            + toText(row.selection).section(u'.', 1) + u' ' + toText(row.badge).section(u'.', 1);
        if (!row.children.isEmpty())
            text += QStringLiteral(" [") + rowsText(row.children) + u']';
        texts.append(text);
    }
    return texts.join(QStringLiteral(", "));
}

// Each level below the depth is left out; the functions decide selection and badge by type and id.
TEST(StructureEntityStateTest, ParseBuildsRowsToTheGivenDepth)
{
    const domain::Building office = building();
    const auto selection = [](StructureType type, const QString& id) {
        return type == StructureType::room ? (id == u"r2" ? Selection::selected : Selection::deselected)
                                           : Selection::partially;
    };
    const auto badge = [](StructureType type, const QString&) {
        return type == StructureType::floor ? Badge::added : Badge::updated;
    };
    const struct
    {
        int depth;
        bool badges;
        const char* rows;
    } cases[] = {
        { 0, true, "b1 building Office partially updated" },
        { 1, true, "b1 building Office partially updated [f1 floor Ground partially added]" },
        { 2, false,
            "b1 building Office partially none [f1 floor Ground partially none [r1 room Hall deselected "
            "none, r2 "
            "room Lab selected none]]" },
        { 3, false,
            "b1 building Office partially none [f1 floor Ground partially none [r1 room Hall deselected none "
            "[p1 "
            "devicePosition  partially none], r2 room Lab selected none [p1 devicePosition  partially "
            "none]]]" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.depth);
        const auto rows
            = StructureEntityState::parse(domain::nodePointers(QList<domain::Building> { office }), selection,
                row.depth, StructureEntityState::BackgroundType::radioButton,
                row.badges ? StructureEntityState::Badge(badge) : StructureEntityState::Badge());
        EXPECT_EQ(rowsText(rows), QString::fromLatin1(row.rows));
        EXPECT_EQ(rows.constFirst().backgroundType, StructureEntityState::BackgroundType::radioButton);
    }
    EXPECT_TRUE(StructureEntityState::parse({}, selection, 2).isEmpty());
}

// The tree widgets choose the selector by these positions.
TEST(StructureEntityStateTest, EnumerationsKeepTheirOrderAndNames)
{
    EXPECT_EQ(static_cast<int>(Selection::none), 0);
    EXPECT_EQ(static_cast<int>(Selection::deselected), 3);
    EXPECT_EQ(static_cast<int>(Selection::invisible), 5);
    EXPECT_EQ(static_cast<int>(Badge::updated), 1);
    EXPECT_EQ(static_cast<int>(StructureEntityState::BackgroundType::radioButton), 1);
    EXPECT_EQ(toText(Selection::partially), QStringLiteral("SelectionState.partially"));
    EXPECT_EQ(toText(Badge::added), QStringLiteral("BadgeState.added"));
    EXPECT_EQ(
        toText(StructureEntityState::BackgroundType::checkBox), QStringLiteral("BackgroundType.checkBox"));
}

} // namespace
