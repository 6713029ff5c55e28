#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_state.h"
#include "application/light_management/structure_filter/structure_notifier.h"
#include "application/light_management/utils/autoplay_update_index.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QPointF>

#include <memory>
#include <optional>

namespace app {

// The device-assignment page of one DALI line: places the selected devices on a device position or into a
// room, with an autoplay that selects one unplaced device after the other. The lists follow the building
// repository: a placement leaves them within the repository's publication, and a publication that places
// or frees devices reloads the line. A load superseded by a newer one publishes nothing. Writes fail to their
// caller with the repository's DomainErrorException and leave lists and selection as they were.
class DeviceAssignmentsCubit : public BlocListenersMixin<foundation::Cubit<DeviceAssignmentsState>>
{
public:
    DeviceAssignmentsCubit(std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<domain::VirtualLightRepository> virtualLights,
        std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces,
        std::shared_ptr<domain::DeviceInterfaceAdapter> deviceInterfaceAdapter,
        std::shared_ptr<StructureNotifier> structureNotifier, std::shared_ptr<foundation::EventBus> eventBus);

    // The page's start with its route arguments: selects the given line, then loads all lines without
    // waiting for them.
    QCoro::Task<> init(bool deviceInterfaceSelected, std::optional<QString> deviceInterfaceId = std::nullopt);
    // With `noReset` the selection and autoplay stay as they are when the line's devices arrive.
    QCoro::Task<> selectDeviceInterface(QString deviceInterfaceId, bool noReset = false);
    void selectPhysicalDevice(const domain::PhysicalDeviceValue& device);
    void clearDeviceSelection();
    QCoro::Task<> onDevicePositionTapped(domain::DevicePosition position);
    // Places the selected devices on the position (type devicePosition) or into the room with that id. A
    // tap while an earlier one is still being written is ignored.
    QCoro::Task<> onTapped(domain::StructureType type, QString id);
    void setAutoplay(bool on);
    void updateAutoplayIndex(AutoplayUpdateIndex step);
    void clearFloorPlanSelection();
    // `point` is relative to the room's bounding box with y growing downward, as the plan reports it.
    QCoro::Task<> addDevicePosition(QString roomId, QPointF point, domain::DeviceType type);
    foundation::OrderedSet<domain::LogicalDeviceValue> getLogicalDevicesOfDevicePosition(
        const QString& positionId) const;
    std::optional<domain::DevicePosition> findDevicePosition(const QString& positionId) const;
    // Switches every lamp of the line through its broadcast light.
    QCoro::Task<> triggerDaliBroadcast(domain::DeviceInterface deviceInterface, bool on);

private:
    QCoro::Task<> loadAllDeviceInterfaces();
    QCoro::Task<> readLineAfterFirstPicture(QString deviceInterfaceId);
    void setReadingLine(bool reading);
    void onBuildingsPublished();
    void updateAssignedDevices(const foundation::OrderedSet<QString>& placed);
    QCoro::Task<> assignDevices(domain::StructureType type, QString id);
    foundation::OrderedSet<QString> logicalIdsToPlace() const;
    void configureAutoplayAfterRoomAssignment();
    void selectOnly(const domain::PhysicalDeviceSet& list, int index);

    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDevices;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    std::shared_ptr<domain::VirtualLightRepository> m_virtualLights;
    std::shared_ptr<domain::DeviceInterfaceRepository> m_deviceInterfaces;
    std::shared_ptr<domain::DeviceInterfaceAdapter> m_deviceInterfaceAdapter;
    std::shared_ptr<StructureNotifier> m_structureNotifier;
    std::shared_ptr<foundation::EventBus> m_eventBus;
    bool m_busy = false;
    quint64 m_loadGeneration = 0;
    // The logical ids placed when the shown lists were last made or brought up to date.
    foundation::OrderedSet<QString> m_placedIds;
};

} // namespace app
