#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_state.h"
#include "domain/light_management/building_structure/building_structures/room.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace app {
class DeviceAssignmentsCubit;
class DeviceInterfaceManagementBloc;
class EventManagementCubit;
class GetDeviceInterfaceCubit;
class IdentifyDevicesCubit;
class StructureFilterCubit;
} // namespace app

namespace foundation {
class ServiceLocator;
}

namespace ui {

class AssignmentLineSection;
class DeviceAssignmentInfoTile;
class DeviceAssignmentsRouteArgs;
class DeviceTilesView;
class FloorDisplaySwitcher;
class OmAutoplayButtons;
class OmSeparatedSections;

// Links the devices found on one DALI line to the building: the user selects unplaced devices of the line
// in the lower list (they blink) and taps a position on the floor plan or a room tile of the filtered floor
// to store them there. An autoplay walks through the unplaced luminaires and sensors one by one. Leaving
// the page, or another page covering it, stops every blinking and the live events of its push-buttons. The
// page's body follows its first frame.
class DeviceAssignmentsPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    DeviceAssignmentsPage(foundation::ServiceLocator& registry, const DeviceAssignmentsRouteArgs& args,
        QWidget* parent = nullptr);

    void pageFocusGained() override;
    void pageFocusLost() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildBody();
    void follow();
    void render(const app::DeviceAssignmentsState& state);
    void renderFloor();
    void followSelection(const app::DeviceAssignmentsState& state);
    void clearDeviceSelection();
    void placeAutoplayButtons();
    void openControl();

    static QCoro::Task<> chooseLine(QPointer<DeviceAssignmentsPage> self);
    static QCoro::Task<> assignToRoom(QPointer<DeviceAssignmentsPage> self, QString roomId);

    foundation::ServiceLocator& m_registry;
    std::shared_ptr<app::DeviceAssignmentsCubit> m_assignments;
    std::shared_ptr<app::EventManagementCubit> m_events;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    std::shared_ptr<app::GetDeviceInterfaceCubit> m_interfaces;
    std::shared_ptr<app::DeviceInterfaceManagementBloc> m_management;
    bool m_lineSelected;
    std::optional<QString> m_lineId;
    bool m_built = false;
    QWidget* m_body = nullptr;
    OmSeparatedSections* m_sections = nullptr;
    FloorDisplaySwitcher* m_floor = nullptr;
    AssignmentLineSection* m_line = nullptr;
    DeviceAssignmentInfoTile* m_info = nullptr;
    DeviceTilesView* m_devices = nullptr;
    OmAutoplayButtons* m_autoplay = nullptr;
    // The list selection the blinking last followed; none before the first state.
    std::optional<domain::PhysicalDeviceSet> m_blinking;
};

} // namespace ui
