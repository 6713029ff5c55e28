#include "application/light_management/group_management/floor_plan_details_sheet_state.h"

#include "foundation/text/text_form.h"

#include <initializer_list>

namespace app {
namespace {

using domain::PhysicalDeviceSet;

PhysicalDeviceSet joined(std::initializer_list<const PhysicalDeviceSet*> sets)
{
    PhysicalDeviceSet all;
    for (const PhysicalDeviceSet* set : sets) {
        for (const domain::PhysicalDeviceValue& device : *set)
            all.insert(device);
    }
    return all;
}

// The members of either set that are not in both, those of `held` first.
PhysicalDeviceSet eitherButNotBoth(const PhysicalDeviceSet& held, const PhysicalDeviceSet& selected)
{
    PhysicalDeviceSet result;
    for (const PhysicalDeviceSet* set : { &held, &selected }) {
        const PhysicalDeviceSet& other = set == &held ? selected : held;
        for (const domain::PhysicalDeviceValue& device : *set) {
            if (!other.contains(device))
                result.insert(device);
        }
    }
    return result;
}

int sizeOf(const PhysicalDeviceSet& devices)
{
    return static_cast<int>(devices.size());
}

} // namespace

PhysicalDeviceSet FloorPlanDetailsSheetState::assignedDevices() const
{
    return joined({ &physicalLights, &physicalSensors, &physicalSwitches });
}

PhysicalDeviceSet FloorPlanDetailsSheetState::selectedDevices() const
{
    return joined({ &selectedPhysicalLights, &selectedPhysicalSensors });
}

bool FloorPlanDetailsSheetState::devicesSelected() const
{
    return !selectedDevices().isEmpty() || !deselectedLogicalDevices.isEmpty();
}

PhysicalDeviceSet FloorPlanDetailsSheetState::allLights() const
{
    return eitherButNotBoth(physicalLights, selectedPhysicalLights);
}

PhysicalDeviceSet FloorPlanDetailsSheetState::allSensors() const
{
    return eitherButNotBoth(physicalSensors, selectedPhysicalSensors);
}

bool FloorPlanDetailsSheetState::hasAddedSelection() const
{
    return sizeOf(joined({ &physicalLights, &physicalSensors })) < sizeOf(joined(
               { &physicalLights, &physicalSensors, &selectedPhysicalLights, &selectedPhysicalSensors }));
}

int FloorPlanDetailsSheetState::lightsCount() const
{
    return hasAddedSelection() ? sizeOf(joined({ &physicalLights, &selectedPhysicalLights }))
                               : sizeOf(physicalLights) - sizeOf(selectedPhysicalLights);
}

int FloorPlanDetailsSheetState::lightsDelta() const
{
    return hasAddedSelection()
        ? sizeOf(joined({ &physicalLights, &selectedPhysicalLights })) - sizeOf(physicalLights)
        : -sizeOf(selectedPhysicalLights);
}

int FloorPlanDetailsSheetState::sensorsCount() const
{
    return hasAddedSelection() ? sizeOf(joined({ &physicalSensors, &selectedPhysicalSensors }))
                               : sizeOf(physicalSensors) - sizeOf(selectedPhysicalSensors);
}

int FloorPlanDetailsSheetState::sensorsDelta() const
{
    return hasAddedSelection()
        ? sizeOf(joined({ &physicalSensors, &selectedPhysicalSensors })) - sizeOf(physicalSensors)
        : -sizeOf(selectedPhysicalSensors);
}

int FloorPlanDetailsSheetState::switchesCount() const
{
    return sizeOf(physicalSwitches);
}

bool FloorPlanDetailsSheetState::isLogicalDeviceSelected(const domain::LogicalDeviceValue& device) const
{
    return !deselectedLogicalDevices.contains(device);
}

foundation::OrderedSet<domain::LogicalDeviceValue>
FloorPlanDetailsSheetState::getLogicalDevicesOfPhysicalDevice(const domain::PhysicalDeviceValue& device) const
{
    foundation::OrderedSet<domain::LogicalDeviceValue> carried;
    for (const domain::LogicalDeviceValue& logical : allLogicalDevices) {
        if (device->logicalDeviceIds().contains(logical->id()))
            carried.insert(logical);
    }
    return carried;
}

QString FloorPlanDetailsSheetState::toString() const
{
    return foundation::TextForm(QStringLiteral("FloorPlanDetailsSheetState"))
        .field(QStringLiteral("group"), group)
        .field(QStringLiteral("isExpanded"), isExpanded)
        .field(QStringLiteral("selectionActive"), selectionActive)
        .field(QStringLiteral("multiSelectedIds"), multiSelectedIds)
        .field(QStringLiteral("selectedIds"), selectedIds)
        .field(QStringLiteral("physicalLights"), physicalLights)
        .field(QStringLiteral("physicalSensors"), physicalSensors)
        .field(QStringLiteral("physicalSwitches"), physicalSwitches)
        .field(QStringLiteral("selectedPhysicalLights"), selectedPhysicalLights)
        .field(QStringLiteral("selectedPhysicalSensors"), selectedPhysicalSensors)
        .field(QStringLiteral("allLogicalDevices"), allLogicalDevices)
        .field(QStringLiteral("selectedLogicalDevices"), selectedLogicalDevices)
        .field(QStringLiteral("deselectedLogicalDevices"), deselectedLogicalDevices)
        .field(QStringLiteral("identifyingSensors"), identifyingSensors)
        .toString();
}

} // namespace app
