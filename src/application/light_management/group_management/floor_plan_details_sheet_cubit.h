#pragma once

#include "application/floor_plan/floor_plan_render_event.h"
#include "application/light_management/group_management/floor_plan_details_sheet_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {

// The sheet over a group's floor plan: the group's devices and a device
// selection on the plan whose result `adoptDevices` writes to the group. Reads
// of the group's devices and of the selected devices each publish their own
// fields into the state current when they end; one superseded by a newer one of
// its kind publishes nothing. Only a colour change of the group is followed
// from the group repository.
class FloorPlanDetailsSheetCubit : public BlocListenersMixin<foundation::Cubit<FloorPlanDetailsSheetState>>
{
public:
    FloorPlanDetailsSheetCubit(std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
        std::shared_ptr<domain::VirtualLightRepository> virtualLights,
        std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<domain::GroupService> groupService,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> eventBus,
        domain::Group group);

    // The plan's selection callback: the position ids the plan toggles in its own
    // selection. A touch while the selection is off switches it on with the
    // touched positions, after a zero-length pause.
    foundation::OrderedSet<QString> handleFloorPlanEvent(const FloorPlanRenderEvent& event);
    void switchSelectionState(bool active, foundation::OrderedSet<QString> selectedIds = {});
    void checkBoxTapped(const domain::LogicalDeviceValue& logicalDevice, bool ticked);
    void expansionStateChanged(bool expanded);
    void identifySensor(const domain::PhysicalDeviceValue& sensor);
    // Adds the new devices to the group as the controller holds it now, then
    // removes those leaving it. A failed write re-reads the group's devices as the
    // controller holds them, keeps the selection on and fails to the caller.
    QCoro::Task<> adoptDevices();

private:
    // Where the logical devices of the group's hardware come from: the logical device set as it holds them
    // (the sheet's opening), or read again through the device client (after a selection starts or a write).
    enum class LogicalRead { held, fresh };

    QCoro::Task<> fetchDevices(domain::Group group, LogicalRead read);
    QCoro::Task<> sortAndEmitSelectedDevices();
    QCoro::Task<> delayedMultiSelection(foundation::OrderedSet<QString> ids);
    QCoro::Task<> writeSelection();
    void onGroupUpdate(const foundation::OrderedSet<domain::Group>& groups);

    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDevices;
    std::shared_ptr<domain::VirtualLightRepository> m_virtualLights;
    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<domain::GroupService> m_groupService;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    std::shared_ptr<domain::GroupRepository> m_groups;
    std::shared_ptr<foundation::EventBus> m_eventBus;
    quint64 m_fetchGeneration = 0;
    quint64 m_selectionGeneration = 0;
};

} // namespace app
