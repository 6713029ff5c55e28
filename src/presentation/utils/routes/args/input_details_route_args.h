#pragma once

#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "presentation/utils/routes/page_route_info.h"

#include <memory>
#include <optional>

namespace app {
class EventManagementCubit;
}

namespace ui {

// The input device whose details the page shows, the live events of the page that opened it and, after an
// assignment by press, the push-button to show selected.
class InputDetailsRouteArgs : public RouteArgs
{
public:
    InputDetailsRouteArgs(domain::PhysicalDeviceValue physicalDevice,
        std::shared_ptr<app::EventManagementCubit> eventManagementCubit,
        std::optional<domain::BasicSwitch> selectedDevice = std::nullopt,
        std::optional<QString> key = std::nullopt);

    const domain::PhysicalDeviceValue& physicalDevice() const { return m_physicalDevice; }
    const std::shared_ptr<app::EventManagementCubit>& eventManagementCubit() const { return m_events; }
    const std::optional<domain::BasicSwitch>& selectedDevice() const { return m_selectedDevice; }
    const std::optional<QString>& key() const { return m_key; }
    QString toString() const override;

private:
    domain::PhysicalDeviceValue m_physicalDevice;
    std::shared_ptr<app::EventManagementCubit> m_events;
    std::optional<domain::BasicSwitch> m_selectedDevice;
    std::optional<QString> m_key;
};

} // namespace ui
