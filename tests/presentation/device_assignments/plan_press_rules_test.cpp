/*
 * Checks the rules that turn a press on the floor plan into an outcome, without building a screen.
 * A row holds what was pressed, how it was pressed, the position known for it and the devices
 * selected in the list; the test makes an event of it, passes it to PlanPressRules::decide and
 * compares the whole outcome. Comparing whole outcomes means that an effect a row does not name
 * fails the row as well. The rule for the common type of a selection, on which storing several
 * devices depends, has a test of its own.
 */
#include "presentation/quorvane_session/device_management/device_assignments/plan_press_rules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ui {

// GoogleTest finds this function through the namespace of its argument, so it has to stay in ui.
// It prints "kept" for missing shownIds, which keeps that case apart from an empty set, where the
// plan is told to show no selection.
void PrintTo(const PlanPressRules::Outcome& outcome, std::ostream* out)
{
    *out << "{shown: ";
    if (outcome.shownIds)
        *out << ::testing::PrintToString(outcome.shownIds->values());
    else
        *out << "kept";
    *out << ", ask " << outcome.askIntendedUse << ", blink " << outcome.blinkPosition << ", stop "
         << outcome.stopBlinking << ", clear " << outcome.clearDeviceSelection << ", sheet "
         << outcome.openPositionSheet << ", store " << outcome.storeSelection << "}";
}

} // namespace ui

namespace {

using Outcome = ui::PlanPressRules::Outcome;
using domain::DeviceType;
using domain::StructureType;

// One id serves as the physical and the logical id, so device("l1", DeviceType::light) stands for
// a device with exactly one logical device, also named l1.
domain::PhysicalDeviceValue device(const char* id, DeviceType type)
{
    domain::PhysicalDevice::Fields fields;
    fields.id = QString::fromLatin1(id);
    fields.deviceType = type;
    fields.logicalDeviceIds = { QString::fromLatin1(id) };
    return domain::PhysicalDeviceValue(domain::PhysicalDevice(std::move(fields)));
}

// The id p is the one the rows press and pressedIds holds. An empty list of device ids makes the
// position an empty one, which still carries its planned type.
domain::DevicePosition position(QStringList deviceIds, DeviceType planned = DeviceType::light)
{
    return domain::DevicePosition(QStringLiteral("p"), QPointF(1, 1),
        foundation::OrderedSet<QString>(deviceIds), 3, domain::DeviceTypeInfo::generic(planned));
}

struct Row
{
    const char* name;
    StructureType type;
    QStringList ids;
    bool longPress;
    bool wasSelected;
    // Without a value the pressed id has no known position, as with a press on a room or on an
    // unknown position.
    std::optional<domain::DevicePosition> position;
    domain::PhysicalDeviceSet selected;
    Outcome expected;
};

// An empty set is an instruction to show nothing as selected; std::nullopt in shownIds leaves the
// plan's selection as it is.
const app::FloorPlanIds none {};
const app::FloorPlanIds pressedIds { QStringLiteral("p") };
const domain::PhysicalDeviceSet oneLight { device("l1", DeviceType::light) };
const domain::PhysicalDeviceSet twoLights { device("l1", DeviceType::light),
    device("l2", DeviceType::light) };
// A light and a sensor share no device type, which is what keeps this selection from being stored.
const domain::PhysicalDeviceSet mixed { device("l1", DeviceType::light),
    device("s1", DeviceType::basicSensor) };

TEST(PlanPressRulesTest, eachPressOfThePlanShowsAndDoesWhatItsRowSays)
{
    const auto filled = position({ QStringLiteral("x1") });
    const auto empty = position({});
    // A row names just the effects it expects, and the other members of Outcome keep their
    // defaults. With twoLights a tap on the empty position expects storeSelection; with mixed the
    // same tap expects no more than an empty shownIds.
    const std::vector<Row> rows {
        { "nothing hit", StructureType::devicePosition, {}, false, false, std::nullopt, oneLight,
            { .shownIds = none } },
        { "long press on a room asks for a new position", StructureType::room, { QStringLiteral("r") }, true,
            false, std::nullopt, {}, { .shownIds = none, .askIntendedUse = true } },
        { "long press on a selected room keeps the plan's selection", StructureType::room,
            { QStringLiteral("r") }, true, true, std::nullopt, {},
            { .shownIds = std::nullopt, .askIntendedUse = true } },
        { "long press on a filled position blinks it and opens its sheet", StructureType::devicePosition,
            { QStringLiteral("p") }, true, false, filled, oneLight,
            { .shownIds = pressedIds,
                .blinkPosition = true,
                .clearDeviceSelection = true,
                .openPositionSheet = true } },
        { "long press on an empty position opens its sheet", StructureType::devicePosition,
            { QStringLiteral("p") }, true, false, empty, oneLight,
            { .shownIds = none, .openPositionSheet = true } },
        { "long press on a selected position keeps the plan's selection", StructureType::devicePosition,
            { QStringLiteral("p") }, true, true, filled, {},
            { .shownIds = std::nullopt,
                .blinkPosition = true,
                .clearDeviceSelection = true,
                .openPositionSheet = true } },
        { "tap on a filled position blinks it and drops the list selection", StructureType::devicePosition,
            { QStringLiteral("p") }, false, false, filled, oneLight,
            { .shownIds = pressedIds, .blinkPosition = true, .clearDeviceSelection = true } },
        { "tap on the selected filled position stops the blinking", StructureType::devicePosition,
            { QStringLiteral("p") }, false, true, filled, {},
            { .shownIds = pressedIds, .stopBlinking = true } },
        { "tap on an empty position with a selection stores it", StructureType::devicePosition,
            { QStringLiteral("p") }, false, false, empty, twoLights,
            { .shownIds = none, .storeSelection = true } },
        { "tap on an empty position without a selection does nothing", StructureType::devicePosition,
            { QStringLiteral("p") }, false, false, empty, {}, { .shownIds = none } },
        { "devices of two types are never stored together", StructureType::devicePosition,
            { QStringLiteral("p") }, false, false, empty, mixed, { .shownIds = none } },
        { "tap on an unknown position", StructureType::devicePosition, { QStringLiteral("p") }, false, false,
            std::nullopt, oneLight, { .shownIds = none } },
        { "tap on a room", StructureType::room, { QStringLiteral("r") }, false, false, std::nullopt, oneLight,
            { .shownIds = none } },
    };
    for (const Row& row : rows) {
        app::FloorPlanRenderEvent event;
        event.structureType = row.type;
        event.ids = foundation::OrderedSet<QString>(row.ids);
        // The pressed ids count as already selected, which is what sets a second tap apart from a
        // first. Otherwise selectedIds stays as the new event has it.
        if (row.wasSelected)
            event.selectedIds = event.ids;
        event.isLongPress = row.longPress;
        const Outcome outcome = ui::PlanPressRules::decide(event, row.position, row.selected);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's
        // name tells which one failed.
        EXPECT_EQ(outcome, row.expected) << row.name;
    }
}

// An empty selection has no type to name and gives std::nullopt, the same answer as a mixed one. A
// caller therefore can't tell these two apart by the result.
TEST(PlanPressRulesTest, theCommonTypeIsThatOfAnUnmixedSelectionOnly)
{
    EXPECT_EQ(ui::PlanPressRules::commonType({}), std::nullopt);
    EXPECT_EQ(ui::PlanPressRules::commonType(twoLights), DeviceType::light);
    EXPECT_EQ(ui::PlanPressRules::commonType(mixed), std::nullopt);
}

} // namespace
