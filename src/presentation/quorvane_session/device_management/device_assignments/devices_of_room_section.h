#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace app {
class EventManagementCubit;
class IdentifyDevicesCubit;
class RemoveFromRoomCubit;
} // namespace app

namespace foundation {
class ServiceLocator;
}

namespace ui {

class DeviceTilesView;
class OmButton;

// The devices stored in one room, to select some and take them out of the room. Exactly the selected
// devices blink; the sheet closes by itself once the room holds none of them any more. It borrows the
// session's identification and stops what it started when it goes.
class DevicesOfRoomSection : public QWidget
{
    Q_OBJECT
public:
    DevicesOfRoomSection(foundation::ServiceLocator& registry, domain::Room room,
        std::shared_ptr<app::IdentifyDevicesCubit> identify, QWidget* parent = nullptr);
    ~DevicesOfRoomSection() override;

    // Opens the sheet at the right of the context's window and returns once it has closed.
    static QCoro::Task<> open(
        QWidget* context, domain::Room room, std::shared_ptr<app::IdentifyDevicesCubit> identify);

private:
    void render(const app::RemoveFromRoomState& state);
    static QCoro::Task<> remove(
        QPointer<DevicesOfRoomSection> self, std::shared_ptr<app::RemoveFromRoomCubit> cubit);

    std::shared_ptr<app::RemoveFromRoomCubit> m_cubit;
    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    std::shared_ptr<app::EventManagementCubit> m_events;
    DeviceTilesView* m_devices;
    OmButton* m_remove;
    domain::PhysicalDeviceSet m_roomDevices;
    bool m_closing = false;
};

} // namespace ui
